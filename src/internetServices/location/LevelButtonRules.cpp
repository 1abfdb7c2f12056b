/*
 * Decides how level buttons look and react, from the player's record and plain numbers. The record
 * readers supply the next level to play and the stored stars, falling back to defaults when data
 * is missing. The state, layout, win and tap functions then work on such values alone and keep no
 * state between calls.
 */
#include "internetServices/location/LevelButtonRules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace internetServices {

ButtonState buttonState(int globalLevel, int maxLvl) {
    if (globalLevel < maxLvl) return ButtonState::Passed;
    return globalLevel == maxLvl ? ButtonState::Current : ButtonState::Closed;
}

std::string_view buttonPicture(ButtonState state) {
    switch (state) {
    case ButtonState::Passed: return "starter_open";
    case ButtonState::Current: return "starter_current";
    case ButtonState::Closed: break;
    }
    // Closed leaves the switch and ends here, so a value outside the enum also gets a picture.
    return "starter_close";
}

std::vector<StarSpot> starLayout(int stars) {
    switch (std::clamp(stars, 0, 3)) {
    case 1: return {{0, 10}};
    case 2: return {{0, 10}, {45, 10}};
    case 3: return {{0, 0}, {40, 10}, {80, 0}};
    default: return {};
    }
}

StarSpot starGroupOrigin(float buttonWidth, float buttonHeight, float groupWidth) {
    // Rounding down keeps the left edge on a whole number: a button 101 wide with a group 44 wide
    // gives 28.5, so 28.
    return {std::floor((buttonWidth - groupWidth) / 2.0f), buttonHeight - kStarGroupRise};
}

namespace {

// A number stored in the record, whether written as a number or as its text.
int storedInt(const nlohmann::json& value, int fallback) {
    if (value.is_number()) return value.get<int>();
    if (value.is_string()) {
        try {
            return std::stoi(value.get<std::string>());
        } catch (const std::exception&) {
            return fallback;
        }
    }
    return fallback;
}

const nlohmann::json* lvlInfo(const nlohmann::json& userData) {
    if (!userData.is_object()) return nullptr;
    const auto info = userData.find("lvlInfo");
    return info != userData.end() && info->is_object() ? &*info : nullptr;
}

} // namespace

// The fallback of 1 makes level 1 the current button for a player without a usable record.
int recordMaxLvl(const nlohmann::json& userData) {
    const nlohmann::json* info = lvlInfo(userData);
    if (!info || !info->contains("maxLvl")) return 1;
    return storedInt(info->at("maxLvl"), 1);
}

int recordStars(const nlohmann::json& userData, int globalLevel) {
    const nlohmann::json* info = lvlInfo(userData);
    if (!info) return 0;
    const auto level = info->find("lvl_" + std::to_string(globalLevel));
    if (level == info->end() || !level->is_object() || !level->contains("stars")) return 0;
    return storedInt(level->at("stars"), 0);
}

WinReload planWinReload(int curLvl, int maxLvl, int localIndex, int buttonCount) {
    WinReload plan;
    plan.starsIndex = localIndex;
    // `maxLvl` is read after the win, so a first win of level 7 arrives with 8; any other pair
    // leaves both optional indexes empty.
    if (curLvl != maxLvl - 1) return plan; // a replay: only its stars change
    plan.openIndex = localIndex;
    // Winning on the map's last button opens no next one here: index 49 of 50 buttons leaves
    // `currentIndex` empty.
    if (localIndex + 1 < buttonCount) plan.currentIndex = localIndex + 1;
    return plan;
}

} // namespace internetServices

namespace internetServices {

LevelTap tapLevel(int globalLevel, int maxLvl, bool energyUnlimited, int energy) {
    // Closed is tested first, so a lack of energy never hides that a level is locked.
    if (globalLevel > maxLvl) return LevelTap::Closed;
    return !energyUnlimited && energy <= 0 ? LevelTap::EnergyWindow : LevelTap::StartWindow;
}

} // namespace internetServices
