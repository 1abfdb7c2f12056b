#pragma once

// Levels come in locations of 50: the locations table lists 50 level buttons for each, the map,
// the level windows and the level numbering all count in these steps.

namespace records {

inline constexpr int kLevelsPerLocation = 50;

} // namespace records
