#pragma once

// How global level numbers (from 1) map onto the locations of the table: each location holds as
// many levels as its `levelsCoordinates` lists (50 in every shipped table), in table order.

#include <nlohmann/json.hpp>

#include "records/LevelsPerLocation.h"

namespace internetServices {

using records::kLevelsPerLocation;

// The index of level j on its location's map: (j mod 50) - 1, and 49 for every 50th level.
int localIndex(int globalLevel);

// How many level buttons a location entry has (the length of its `levelsCoordinates`; 0 when it
// has none).
int levelCount(const nlohmann::json& entry);

// The global number of the first level of location `part`: 1 plus the levels of the locations
// before it. `locations` is the table's `data` list.
int firstGlobalLevel(const nlohmann::json& locations, int part);

// The location that holds the last level passed, for a player whose next level is `maxLvl`: the
// first location at which the running sum of level counts reaches maxLvl - 1, else the last one.
// -1 when the table lists no location.
int chooseLocation(const nlohmann::json& locations, int maxLvl);

} // namespace internetServices
