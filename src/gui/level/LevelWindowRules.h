#pragma once

// The decisions of the level start, won and failed windows, kept apart from their display so
// they can be tested without a screen: which task tiles stand where, which helper is chosen at
// opening, the tutorial tick, the rewards a win shows, which extra-move rows are offered, and
// where NEXT and RETRY lead.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/level/TaskIcons.h"
#include "records/LevelsPerLocation.h"

namespace gui::level {

// One task of the level file: colour id 1 blue, 2 green, 3 red, 4 yellow, 5 purple.
struct Task {
    int color = 0;
    int count = 0;
};

// A task's icon (its piece on the tinted "box", done or not) and where its tile stands.
struct TaskTile : core::TaskIcon {
    float x = 0; // centre of the tile in window units
};

inline constexpr float kTileStep = 175.0f;
inline constexpr float kWindowCentre = 450.0f;

// The tiles of the level's task icons (core::taskIcons: their order, pictures and done state
// with `collected`), kTileStep apart and centred on the window.
std::vector<TaskTile> taskTiles(const std::vector<Task>& tasks, const core::CollectedByColor& collected = {});

// Helper slot centres for one to three helpers (more are cut to three, none gives none).
std::vector<float> helperSlotsX(std::size_t helpers);
// The helper chosen at every opening: the middle one of three, else the first.
int preselectedHelper(std::size_t helpers);
// A finger that lifts less than 10 units from where it went down, on both axes, is a tap.
bool isSlotTap(float downX, float downY, float upX, float upY);

// The tutorial tick over the player's list of levels whose tutorial is switched off.
struct TickState {
    bool on = false;
    bool listChanged = false; // the record must be saved
};
// At opening: a level passed before is listed (once); a listed level starts with the tick off.
TickState openTick(std::vector<int>& notShown, int curLvl, int maxLvl);
// A tap: on to off lists the level, off to on takes it out; either way the record is saved.
TickState toggleTick(std::vector<int>& notShown, int curLvl, bool wasOn);

// What the won window shows as earned: keys for each new star and 50 coins a star.
struct WinRewards {
    int keys = 0;
    int coins = 0;
};
inline constexpr int kCoinsPerStar = 50;
WinRewards winRewards(int storedStars, int earnedStars);

// The first `prem_step` entry offered: with the ad row shown it takes the first entry's place,
// so the window always has as many rows as the table has entries.
std::size_t firstPremRow(bool adRowShown);

// Task progress text colour: green once collected reaches required, brown before.
inline constexpr std::uint32_t kProgressDone = 0x66B709;
inline constexpr std::uint32_t kProgressOpen = 0x984702;
std::uint32_t progressColor(int collected, int required);

// NEXT: a location's last level (a multiple of 50) returns to the map.
using records::kLevelsPerLocation;
bool nextGoesToMap(int curLvl);

// RETRY: from the won window the refunded unit pays, so only the failed window tests energy.
enum class RetryRoute { Replay, EnergyWindow };
RetryRoute retryRoute(const std::string& screen, bool energyEmpty);

} // namespace gui::level
