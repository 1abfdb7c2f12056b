#pragma once

// The rules of the daily rewards over the claims kept in the player record (`dailyBonus`: one
// entry per claim of the streak, the claim time plus one day, the moment the next step becomes
// claimable). A step is claimable from its entry's time for one day; later than that the streak
// restarts at step 0. Plain functions over plain data; WIN_DailyBonus holds the window and timers.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gui::daily {

inline constexpr std::int64_t delay = 86400000;
inline constexpr int kSteps = 22;
inline constexpr int kPrizeStep = 21;

using Claims = std::vector<std::int64_t>;

// `dailyBonus` of the record (entries that are not whole numbers are skipped).
Claims readClaims(const nlohmann::json& userData);
void writeClaims(nlohmann::json& userData, const Claims& claims);

struct DayState {
    int currentDay = 0;     // the step whose reward is next, 0 to 21
    bool isReady = true;    // that step can be claimed now
    std::int64_t lastTime = 0; // the last claim entry (0 without one)
    bool clearClaims = false;  // the streak restarts: the record's claims are emptied
};

// `init`: the step and readiness for the claims at `now`.
DayState dayState(const Claims& claims, std::int64_t now);

// A clock set back must not lock the player out for longer than one period: an entry more than
// one day ahead of now is brought back to now plus one day. True when an entry changed.
bool clampToClock(Claims& claims, std::int64_t now);

// The time left until `lastTime` as two-digit hours, minutes and seconds of a day ("07:05:09");
// a whole day left reads "23:59:59".
std::string countdownText(std::int64_t millisLeft);

// The table's codes with the replacements for boosters the player cannot use yet: up to level 17
// steps 3, 10 and 17 give two keys; up to level 6 steps 1, 8 and 15 give one key as well.
std::vector<std::string> withLevelReplacements(std::vector<std::string> codes, std::int64_t maxLvl);

// The codes of a daily table (`data`); empty when the table is malformed.
std::vector<std::string> tableCodes(const nlohmann::json& table);

} // namespace gui::daily
