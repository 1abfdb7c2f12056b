#pragma once

// The shop's rules apart from its display: where the row columns stand for each tab and whether
// they scroll, the picture of each reward kind and the colour of
// the three-week strip's arrows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/RewardCodes.h"

namespace gui::shop {

enum class Tab { Boosters = 0, Gold = 1, Packs = 2 };

inline constexpr float kColumnStep = 900.0f;
inline constexpr std::uint32_t kSelectedFill = 0xFFD731;
inline constexpr std::uint32_t kSelectedText = 0x944500;
inline constexpr std::uint32_t kArrowReached = 0x01DF00;
inline constexpr std::uint32_t kArrowAhead = 0xFDF18D;

struct TabView {
    float x = 0.0f;     // where the columns' container stands
    bool scrollOn = false;
    float band = 680.0f; // the scroll band's height
};

// Boosters and gold scroll from 5 rows, packs from 4.
TabView tabView(Tab tab, int rows);

// Reward codes are read by the records module (the store checks its product list with it).
using records::parseCode;
using records::RewardCode;
using records::splitCodes;

// The picture of a reward kind ("resource_key", "booster3", ...); the gold picture's inactive
// look for kinds the shop does not know.
std::string kindPicture(const std::string& kind);

// Arrow k (1 to 3) is green once `currentDay` reached 7 k.
std::uint32_t arrowColor(int k, int currentDay);

} // namespace gui::shop
