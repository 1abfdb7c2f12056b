#pragma once

// The hourly quota of one ad kind over its list in the player record (`adsCoins`, `adsEnergy`,
// `adsLose`, `adsLottery`): each entry is the time of one watch plus an hour, the moment it
// lapses. Plain functions over plain data; AdMobAdvertising keeps the flags.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gui::ads {

inline constexpr std::int64_t kHour = 3600000;

using Watches = std::vector<std::int64_t>;

Watches readWatches(const nlohmann::json& userData, const std::string& list);
void writeWatches(nlohmann::json& userData, const std::string& list, const Watches& watches);

// `init`: entries lapsed before now are dropped from the front. An entry more than an hour
// ahead (the clock was set back) is brought back to now plus an hour, so no quota stays used
// for longer than one period. Returns whether the offer may be shown: fewer entries than `num`.
bool lapse(Watches& watches, std::int64_t now, int num);

// A watch spends one entry of the quota; true when the quota is now used up.
bool spend(Watches& watches, std::int64_t now, int num);

} // namespace gui::ads
