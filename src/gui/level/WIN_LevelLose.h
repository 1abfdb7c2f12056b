#pragma once

// The failed window over a board whose moves ran out: each task's progress, extra moves for gold
// (and for an ad when the ad seam says one may be shown), and RETRY. It also holds `restart`,
// the replay of the same level, which the won window's RETRY uses too. Built anew at every
// opening.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/level/LevelWindowRules.h"

namespace platform {
class Sprite;
struct Point;
} // namespace platform

namespace records {
class Configurator;
}

namespace gui {

class GUI_Window;
class GuiKit;
struct ExchangeTap;

struct FailedSeams {
    std::function<int()> curLvl;
    // The level file's tasks, and all pieces of a colour taken in this level.
    std::function<std::vector<level::Task>()> tasks;
    std::function<int(int color)> collected;
    // Gold: the balance, taking a price, and the gold window opened for "lose".
    std::function<long long()> gold;
    std::function<void(int price)> goldMinus;
    std::function<void(std::function<void(std::function<void()>)> closeCaller)> openGoldWindow;
    std::function<bool()> isOnline;
    // The board's moves left set to `moves`, and the move finder run again.
    std::function<void(int moves)> setMoves;
    // The board has no chain left: more moves cannot help, so none are offered.
    std::function<bool()> boardStuck;
    // Energy for RETRY: none left opens the energy window for "loseWin".
    std::function<bool()> energyEmpty;
    std::function<void()> openEnergyWindow;
    // The level controller: tear down, then `after` (null: the map); and open.
    std::function<void(std::function<void()> after)> closeLevel;
    std::function<void()> openLevel;
    // RETRY of the won window: that window closes to "level", then `after`.
    std::function<void(std::function<void()> after)> closeWonWindow;
    // The ad row, when an extra-move ad may be shown: null when none.
    std::function<std::shared_ptr<platform::Sprite>(float x, float y, std::function<void()> reward)> newAdOffer;
    std::function<int()> adMoves;
    // The moves picture flying up from a bought row.
    std::function<void(const platform::Point& from, int moves)> showReward;
    std::function<void(const char* key)> toast;
};

class WIN_LevelLose {
public:
    static constexpr const char* kScreen = "loseWin";
    static constexpr float kRowX = 60.0f;
    static constexpr float kFirstRowY = 880.0f;
    static constexpr float kRowStep = 175.0f;

    WIN_LevelLose(GuiKit& gui, const records::Configurator& balance, FailedSeams seams);

    void open();
    void close();
    void addOffers();
    void restart();
    // The purchase of a row: `price` gold for `moves`.
    void buyMoves(int price, int moves, const platform::Point& from);

    const std::shared_ptr<GUI_Window>& lvlWindow() const { return lvlWindow_; }
    const std::shared_ptr<platform::Sprite>& offers() const { return offers_; }

private:
    bool stuck() const;
    void addProgress();
    void backToBoard(int moves);

    GuiKit& gui_;
    const records::Configurator& balance_;
    FailedSeams seams_;
    std::shared_ptr<GUI_Window> lvlWindow_;
    std::shared_ptr<platform::Sprite> offers_;
};

} // namespace gui
