#pragma once

// The checks a downloaded (or stored) locations, balance or daily-reward table must pass before it
// may replace the table in force. A refused table is logged by name and the one in force is kept,
// so a broken download can neither stop the game nor hand out rewards for free.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "records/LevelsPerLocation.h"

namespace records {

// "<kind>_<amount>": a kind of letters and digits, "_", a whole number.
bool isRewardCode(const nlohmann::json& code);

// Why a daily table cannot serve, or "": `data` must list at least 22 reward codes.
std::string dailyTableProblem(const nlohmann::json& table);

// Why the mystery-box draw lists cannot serve, or "": `lottery_names` and `lottery_chances` of
// the same, non-zero length, reward codes, chances from 0 to 1 adding up to at most 1.
std::string drawTableProblem(const nlohmann::json& table);

// Why a balance table cannot serve, or "": a numeric `v`, the draw lists as above, five unit
// prices in `game_booster` and five rows in `game_boosterPack`, each ad kind with whole
// `reward` and `num`, every exchange row (`prem_game`, `game_keys`, `prem_energyCoins`,
// `prem_energyUnlimitTime`, `prem_step`, `game_boosterPack`) present with at least one row, each
// with a whole `give` (the price) and `get` (the amount) above 0, and the `game_heroUp` prices
// whole and above 0: a negative price would pay the player, a zero amount take for nothing.
std::string balanceTableProblem(const nlohmann::json& table);

// Why a locations table cannot serve, or "": a numeric `v` and a non-empty `data` list whose
// every entry is an object with a numeric `v`, the texts `linc`, `name`, `icon` and `headers`,
// exactly 50 `levelsCoordinates` of the form "<x>x<y>", and `portalsCoordinates`, `gafs` and
// `particles` as lists of texts.
std::string locationsTableProblem(const nlohmann::json& table);

} // namespace records
