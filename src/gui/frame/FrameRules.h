#pragma once

// The decisions of the screens around the world map, over plain data: the main menu's login
// reward, the map footer's "!" badges, the locations list's star sums, marks, height and first
// scroll place, and the settings window's total score. The windows only show what these decide.

#include <array>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "records/LevelsPerLocation.h"

namespace gui::frame {

// The login reward's icon goes up when the record has no social id yet (`facebook` of
// `personalInfo` is 0 or missing) and no icon is shown.
bool loginRewardDue(const nlohmann::json& userData, bool iconShown);
// Whether the record holds a social id (`facebook` of `personalInfo` set and not 0).
bool hasSocialId(const nlohmann::json& userData);

// What a footer button's badge does at a check.
enum class BadgeChange { Keep, Add, Remove };
BadgeChange badgeChange(bool waiting, bool hasBadge);
// Gift requests wait when the list exists and is not empty.
inline bool requestsWaiting(std::optional<std::size_t> requests) { return requests && *requests > 0; }

using records::kLevelsPerLocation;
inline constexpr int kStarsPerLocation = 150;
inline constexpr float kRowStep = 200.0f;
inline constexpr float kRowHeight = 150.0f;
inline constexpr float kRowsTop = 425.0f;
inline constexpr float kRowsMask = 1100.0f;
inline constexpr int kMaxWindowHeight = 1600;

// The stored stars of location `location`'s levels from its first upwards, up to `maxLvl`,
// stopping at the first level without an entry.
int locationStarSum(const nlohmann::json& lvlInfo, int location);
// The three marks for 50, 100 and 150 stars.
std::array<bool, 3> starMarks(int sum);
// 425 + 200 a location, at most 1600.
int locationsWindowHeight(int locations);
// The rows' height: 200 a row, the last one 150 high.
float rowsHeight(int locations);
// The rows container's first y: the top for the first three, the current row near the middle
// further on, the last row at the mask's bottom for the last three; the top when the rows fit.
float rowsStartY(int current, int locations);

// The sum of `score` of `lvl_1` to `lvl_<maxLvl>`.
std::int64_t totalScore(const nlohmann::json& lvlInfo);
// `maxLvl`, 1 when missing.
int maxLevel(const nlohmann::json& lvlInfo);

} // namespace gui::frame
