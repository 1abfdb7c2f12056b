#pragma once

// The daily rewards (screen "daily"): one reward a day over a streak of 22 steps, three weeks of
// seven and the three-week prize. A step opens one day after the previous claim and stays open
// for one more day; a streak not kept restarts at step 0 (DailyRules). The window shows the
// week board, the countdown to the next step and the three-week strip; its timers run only
// while it is open. `isReady` is what the map footer's badge and the shop's strip read.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/meta/MetaContext.h"
#include "gui/meta/ThreeWeekStrip.h"
#include "platform/runtime/TimerQueue.h"

namespace platform {
class DisplayObject;
class Sprite;
} // namespace platform

namespace records {
class Configurator;
}

namespace gui {

class GUI_Text;
class GUI_Window;
class RewardGrant;

class WIN_DailyBonus {
public:
    static constexpr const char* kScreen = "daily";
    static constexpr std::uint32_t kClaimedTile = 0x109CCF;
    static constexpr std::uint32_t kOpenTile = 0xCEB34C;
    static constexpr std::uint32_t kCountdownColor = 0x21B0FF;

    WIN_DailyBonus(MetaContext& context, const records::Configurator& table, const RewardGrant& grant);
    ~WIN_DailyBonus();
    WIN_DailyBonus(const WIN_DailyBonus&) = delete;
    WIN_DailyBonus& operator=(const WIN_DailyBonus&) = delete;

    int currentDay = 0;
    bool isReady = true;
    std::int64_t lastTime = 0;

    // Start-up: the table's codes with the replacements for the player's level.
    void readData();
    // Recomputes `currentDay` and `isReady` from the record and the clock.
    void init();
    void open();
    void close();

    // The reward code of a step: the codes read at start, or the table downloaded since, as is.
    std::string code(int step) const;

    // One mystery-box draw for a "secret" step, from the item; set by the owner.
    std::function<void(platform::DisplayObject& from)> secretDraw;

    // `dailyBonusWindow`: null before the first open.
    const std::shared_ptr<GUI_Window>& dailyBonusWindow() const { return window_; }
    // The item that claims the step now, when one does.
    const std::shared_ptr<platform::DisplayObject>& claimable() const { return claimable_; }
    const std::shared_ptr<platform::Sprite>& board() const { return board_; }
    std::string countdownText() const;
    const ThreeWeekStrip& strip() const { return strip_; }
    bool timersRunning() const;

private:
    void build();
    void redraw();
    void drawBoard();
    // `item` takes the tap that claims, `picture` pulses and is where the fly-up starts.
    void makeClaimable(const std::shared_ptr<platform::DisplayObject>& item,
                       const std::shared_ptr<platform::DisplayObject>& picture, float pulse);
    std::shared_ptr<platform::Sprite> tile(int step);
    std::shared_ptr<platform::Sprite> keysBunch(int step);
    void claim(platform::DisplayObject& item);
    void startCountdown();
    void stopTimers();
    void readyOut();
    void dayOver();
    void saveClaims(const std::vector<std::int64_t>& claims);

    MetaContext& context_;
    const records::Configurator& table_;
    const RewardGrant& grant_;
    platform::TimerQueue& timers_;
    std::vector<std::string> codes_;
    double codesVersion_ = 0;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> board_;
    std::shared_ptr<GUI_Text> countdown_;
    std::shared_ptr<platform::DisplayObject> claimable_;
    ThreeWeekStrip strip_;
    platform::TimerId countdownTimer_ = 0;
    platform::TimerId readyTimer_ = 0;
};

} // namespace gui
