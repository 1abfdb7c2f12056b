#pragma once

// The level buttons of a world map as data: which picture a button shows, where its stars stand,
// and which buttons change after a win. The display (WorldMap) only draws what these decide.

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace internetServices {

enum class ButtonState { Passed, Current, Closed };

struct StarSpot {
    float x = 0;
    float y = 0;
    bool operator==(const StarSpot&) const = default;
};

// Each star of a group is drawn this wide, whatever the size of its picture, so the stars fill
// the spots of starLayout (40 to 45 apart); a fixed scale of the picture made them dots.
inline constexpr float kStarWidth = 44.0f;
// The star group's top stands this far above the button's lower edge.
inline constexpr float kStarGroupRise = 72.0f;

// Level j against `maxLvl`, the next level to play.
ButtonState buttonState(int globalLevel, int maxLvl);
// "starter_open", "starter_current" or "starter_close".
std::string_view buttonPicture(ButtonState state);

// Where the stars of a group stand, for 0 to 3 stars (a count outside that range is held to it):
// one at (0, 10); two at (0, 10), (45, 10); three at (0, 0), (40, 10), (80, 0).
std::vector<StarSpot> starLayout(int stars);

// The star group's top-left corner in the button's own space: centred across (integer half) and
// its top kStarGroupRise above the lower edge.
StarSpot starGroupOrigin(float buttonWidth, float buttonHeight, float groupWidth);

// What a stored level result says: `maxLvl` of `lvlInfo` (1 when absent) and the stars of
// `lvl_<j>` (0 when absent).
int recordMaxLvl(const nlohmann::json& userData);
int recordStars(const nlohmann::json& userData, int globalLevel);

// The buttons to change after the win of `curLvl`, given the record's `maxLvl` after the win.
struct WinReload {
    int starsIndex = 0;               // the button whose stars are drawn again
    std::optional<int> openIndex;     // turns "starter_open"
    std::optional<int> currentIndex;  // turns "starter_current"
};
// `localIndex` is the button of the level won, `buttonCount` the map's buttons.
WinReload planWinReload(int curLvl, int maxLvl, int localIndex, int buttonCount);

} // namespace internetServices

namespace internetServices {

enum class LevelTap {
    Closed,       // toast CLOSEDLEVEL_ERROR, nothing else changes
    EnergyWindow, // the level is chosen; the energy window opens with the caller "preWin"
    StartWindow,  // the level is chosen; the level start window opens
};

// A tap on the button of level j: open levels need energy unless it is unlimited.
LevelTap tapLevel(int globalLevel, int maxLvl, bool energyUnlimited, int energy);

} // namespace internetServices
