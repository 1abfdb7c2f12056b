#include "gui/level/LevelWindowRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gui::level {

namespace {
constexpr int kColors = 5;
constexpr std::array<std::uint32_t, kColors + 1> kTints{0, 0x5CB8FF, 0x00FB26, 0xFF5D49, 0xFFFB0B, 0xDA13FF};

bool listed(const std::vector<int>& list, int level) { return std::find(list.begin(), list.end(), level) != list.end(); }
} // namespace

std::uint32_t tileTint(int color) { return color >= 1 && color <= kColors ? kTints[color] : 0; }

std::vector<TaskTile> taskTiles(const std::vector<Task>& tasks) {
    std::array<int, kColors + 1> counts{};
    std::array<bool, kColors + 1> seen{};
    for (const Task& task : tasks) {
        if (task.color < 1 || task.color > kColors || seen[task.color]) continue;
        seen[task.color] = true;
        counts[task.color] = task.count;
    }
    std::vector<TaskTile> tiles;
    for (int color = 1; color <= kColors; ++color)
        if (counts[color] != 0) tiles.push_back({color, counts[color], 0, kTints[color]});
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

int preselectedHelper(std::size_t helpers) { return helpers >= 3 ? 1 : 0; }

bool isSlotTap(float downX, float downY, float upX, float upY) {
    return std::fabs(upX - downX) < 10.0f && std::fabs(upY - downY) < 10.0f;
}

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
    std::erase(notShown, curLvl);
    if (wasOn) notShown.push_back(curLvl);
    return {!wasOn, true};
}

WinRewards winRewards(int storedStars, int earnedStars) {
    const int fresh = std::max(0, earnedStars - storedStars);
    return {fresh, fresh * kCoinsPerStar};
}

std::size_t firstPremRow(bool adRowShown) { return adRowShown ? 1 : 0; }

std::uint32_t progressColor(int collected, int required) {
    return collected >= required ? kProgressDone : kProgressOpen;
}

bool nextGoesToMap(int curLvl) { return curLvl % kLevelsPerLocation == 0; }

RetryRoute retryRoute(const std::string& screen, bool energyEmpty) {
    if (screen == "winWin") return RetryRoute::Replay;
    return energyEmpty ? RetryRoute::EnergyWindow : RetryRoute::Replay;
}

} // namespace gui::level
