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

// What the failed window reads of the play and the wallets, and the ways out of it.
class FailedSeams {
public:
    virtual ~FailedSeams() = default;
    virtual int curLvl() const = 0;
    // The level file's tasks, and all pieces of a colour taken in this level.
    virtual std::vector<level::Task> tasks() const = 0;
    virtual int collected(int color) const = 0;
    // Gold: the balance, taking a price, and the gold window opened for "lose".
    virtual long long gold() const = 0;
    virtual void goldMinus(int price) = 0;
    virtual void openGoldWindow(std::function<void(std::function<void()>)> closeCaller) = 0;
    virtual bool isOnline() const = 0;
    // The board's moves left set to `moves`, and the move finder run again.
    virtual void setMoves(int moves) = 0;
    // The board has no chain left: more moves cannot help, so none are offered.
    virtual bool boardStuck() const = 0;
    // Energy for RETRY: none left opens the energy window for "loseWin".
    virtual bool energyEmpty() const = 0;
    virtual void openEnergyWindow() = 0;
    // The level controller: tear down, then `after` (null: the map); and open.
    virtual void closeLevel(std::function<void()> after) = 0;
    virtual void openLevel() = 0;
    // RETRY of the won window: that window closes to "level", then `after`.
    virtual void closeWonWindow(std::function<void()> after) = 0;
    // The ad row, when an extra-move ad may be shown: null when none; `reward` runs when it was watched.
    virtual std::shared_ptr<platform::Sprite> newAdOffer(float x, float y, std::function<void()> reward) = 0;
    // The moves picture flying up from a bought row.
    virtual void showReward(const platform::Point& from, int moves) = 0;
    virtual void toast(const char* key) = 0;
};

class WIN_LevelLose {
public:
    static constexpr const char* kScreen = "loseWin";
    static constexpr float kRowX = 60.0f;
    static constexpr float kFirstRowY = 880.0f;
    static constexpr float kRowStep = 175.0f;

    // `seams` must outlive the window.
    WIN_LevelLose(GuiKit& gui, const records::Configurator& balance, FailedSeams& seams);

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
    FailedSeams& seams_;
    std::shared_ptr<GUI_Window> lvlWindow_;
    std::shared_ptr<platform::Sprite> offers_;
};

} // namespace gui
