/*
 * Converts between global level numbers and places in the locations table by adding up the button
 * counts of its entries; malformed entries count as zero levels.
 */
#include "internetServices/location/LevelNumbering.h"

namespace internetServices {

int localIndex(int globalLevel) {
    const int index = globalLevel % kLevelsPerLocation - 1;
    // Level 50 gives 0 - 1 = -1 and wraps to 49, while level 51 gives 0.
    return index < 0 ? kLevelsPerLocation - 1 : index;
}

int levelCount(const nlohmann::json& entry) {
    if (!entry.is_object()) return 0;
    const auto buttons = entry.find("levelsCoordinates");
    if (buttons == entry.end() || !buttons->is_array()) return 0;
    return static_cast<int>(buttons->size());
}

int firstGlobalLevel(const nlohmann::json& locations, int part) {
    int first = 1;
    if (!locations.is_array()) return first;
    for (int i = 0; i < part && i < static_cast<int>(locations.size()); ++i) first += levelCount(locations[i]);
    return first;
}

int chooseLocation(const nlohmann::json& locations, int maxLvl) {
    if (!locations.is_array() || locations.empty()) return -1;
    int sum = 0;
    for (int i = 0; i < static_cast<int>(locations.size()); ++i) {
        sum += levelCount(locations[i]);
        // With 50 levels each, `maxLvl` 51 still gives location 0, because level 50 was the last
        // one passed; 52 gives location 1.
        if (sum >= maxLvl - 1) return i;
    }
    return static_cast<int>(locations.size()) - 1;
}

} // namespace internetServices
