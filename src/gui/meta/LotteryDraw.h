#pragma once

// The mystery-box draw over the balance table's `lottery_names` and `lottery_chances`: the
// chances become interval bounds, a uniform number picks the interval it falls in, and kinds
// the player cannot use yet are drawn again. Plain functions over plain data and a random
// source; WIN_Lottery grants what the draw gives.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gui::lottery {

// b0 = 0, b1 = chances[0], b(i+1) = round(10000 (chances[i] + b(i))) / 10000, half up.
std::vector<double> drawBounds(const std::vector<double>& chances);

// The i with bounds[i] <= r < bounds[i+1]; nothing when r lies at or beyond the last bound.
std::optional<std::size_t> entryAt(const std::vector<double>& bounds, double r);

// True when a code's kind is drawn again for a player at `maxLvl`: "boost1" and "boost4"
// always, "boost3" up to level 6, "boost5" up to 17, "boost2" up to 32.
bool isRedrawn(const std::string& code, std::int64_t maxLvl);

struct DrawTable {
    std::vector<std::string> names;
    std::vector<double> chances;
};

// The draw table of the balance table; empty when its draw lists do not pass their check.
DrawTable drawTable(const nlohmann::json& balance);

// The most draws one box may take before it gives up and grants nothing.
inline constexpr int kMaxDraws = 1000;

// One draw with its redraws: the code drawn, or nothing when the number fell beyond the last
// bound, when no entry with a chance is one the player may get (drawing again would never end),
// or after kMaxDraws redraws. `next` gives uniform numbers in [0, 1).
std::optional<std::string> choiceRandomReward(const DrawTable& table, std::int64_t maxLvl,
                                              const std::function<double()>& next);

} // namespace gui::lottery
