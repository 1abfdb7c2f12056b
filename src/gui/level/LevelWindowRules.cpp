/*
 * Turns plain numbers and lists into the choices the level windows show. The functions keep no
 * state of their own between calls. openTick() and toggleTick() edit the caller's list in place
 * and report the change, leaving the saving to the caller.
 */
#include "gui/level/LevelWindowRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gui::level {

namespace {
bool listed(const std::vector<int>& list, int level) { return std::find(list.begin(), list.end(), level) != list.end(); }
} // namespace

std::vector<TaskTile> taskTiles(const std::vector<Task>& tasks, const core::CollectedByColor& collected) {
    std::vector<core::TaskEntry> entries;
    for (const Task& task : tasks)
        if (task.color >= 1 && task.color <= core::COLOR_COUNT) entries.push_back({core::ColorId(task.color), task.count, ""});
    std::vector<TaskTile> tiles;
    for (core::TaskIcon& icon : core::taskIcons(entries, collected)) tiles.push_back({std::move(icon)});
    // The count is that of the tiles left after the colour test: three stand at 275, 450 and 625,
    // two at 362.5 and 537.5.
    const float first = kWindowCentre - kTileStep * static_cast<float>(tiles.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i].x = first + kTileStep * static_cast<float>(i);
    return tiles;
}

std::vector<float> helperSlotsX(std::size_t helpers) {
    switch (std::min<std::size_t>(helpers, 3)) {
    case 0: return {};
    case 1: return {450.0f};
    case 2: return {325.0f, 575.0f};
    default: return {200.0f, 450.0f, 700.0f};
    }
}

// The result is an index, and it is 0 even with no helpers, so the caller must check for an empty
// list.
int preselectedHelper(std::size_t helpers) { return helpers >= 3 ? 1 : 0; }

bool isSlotTap(float downX, float downY, float upX, float upY) {
    return std::fabs(upX - downX) < 10.0f && std::fabs(upY - downY) < 10.0f;
}

// Listing comes before the tick is read, so level 5 with maxLvl 8 opens with the tick off at once.
// A passed level that toggleTick() took out is listed anew at the next opening.
TickState openTick(std::vector<int>& notShown, int curLvl, int maxLvl) {
    TickState state;
    if (maxLvl > curLvl && !listed(notShown, curLvl)) {
        notShown.push_back(curLvl);
        state.listChanged = true;
    }
    state.on = !listed(notShown, curLvl);
    return state;
}

TickState toggleTick(std::vector<int>& notShown, int curLvl, bool wasOn) {
    // Erasing first, whatever the old state, keeps the level from being listed twice.
    std::erase(notShown, curLvl);
    if (wasOn) notShown.push_back(curLvl);
    return {!wasOn, true};
}

WinRewards winRewards(int storedStars, int earnedStars) {
    // Only stars above the stored count pay: 2 stored and 3 earned give 1 key and 50 coins, 3
    // stored and 1 earned give nothing.
    const int fresh = std::max(0, earnedStars - storedStars);
    return {fresh, fresh * kCoinsPerStar};
}

std::size_t firstPremRow(bool adRowShown) { return adRowShown ? 1 : 0; }

std::uint32_t progressColor(int collected, int required) {
    return core::taskDone(collected, required) ? kProgressDone : kProgressOpen;
}

bool nextGoesToMap(int curLvl) { return curLvl % kLevelsPerLocation == 0; }

RetryRoute retryRoute(const std::string& screen, bool energyEmpty) {
    if (screen == "winWin") return RetryRoute::Replay;
    return energyEmpty ? RetryRoute::EnergyWindow : RetryRoute::Replay;
}

} // namespace gui::level
