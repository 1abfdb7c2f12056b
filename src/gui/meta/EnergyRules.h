#pragma once

// The rules of energy over the due times kept in the player record. A spent unit comes back at
// its due time; due times stand 15 minutes apart, ascending, at most one per missing unit. So
// the energy is always the maximum minus the due times still ahead, whatever happened while
// the application was closed. Plain functions over plain data; WIN_Energy holds the timers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gui::energy {

inline constexpr int maxEnergy = 5;
inline constexpr std::int64_t energyRegenerationInterval = 900000;
inline constexpr std::int64_t hourMillis = 3600000;

using DueTimes = std::vector<std::int64_t>;

// `energyRegeneration` of the record (entries that are not numbers are skipped).
DueTimes readDueTimes(const nlohmann::json& userData);
void writeDueTimes(nlohmann::json& userData, const DueTimes& due);
// `energyUnlimit`: the end of unlimited energy, or nothing when it is false (or absent).
std::optional<std::int64_t> readUnlimitEnd(const nlohmann::json& userData);

// A clock set back must not hold a unit for longer than its place in the queue allows: each due
// time lies at most 15 minutes after the one before it (the first after now). True when one
// changed. No unit comes back sooner than it would have with the clock left alone.
bool clampToClock(DueTimes& due, std::int64_t now);
// Drops the due times at or before now from the front; returns how many came back.
int dropDue(DueTimes& due, std::int64_t now);
// A spent unit queues its due time: 15 minutes after the last one, or after now when none is
// queued. With the queue full (one per unit) nothing more is queued.
void queueSpent(DueTimes& due, std::int64_t now);
// A unit given back drops the latest due time, so the earliest and its countdown stay.
void dropLatest(DueTimes& due);

// The countdown to a due time: minutes without a leading zero, ":", two-digit seconds, from the
// whole seconds left (fraction cut; never below 0): 14:59, 1:00, 0:07.
std::string countdownText(std::int64_t millisLeft);

} // namespace gui::energy
