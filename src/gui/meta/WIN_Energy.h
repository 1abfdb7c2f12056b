#pragma once

// Energy: what a level costs. At most 5 units; a spent unit comes back 15 minutes after the
// previous one, by due times kept in the player record, so it regenerates while the
// application is closed too. Unlimited energy runs until a time kept in the record.
//
// The record is the truth: `check` rebuilds the split counter's halves from it, rewrites the
// resource bar and arms the timers (the unlimited timeout, the regeneration timeout and the
// one-second countdown). It stops the regeneration timeout and the countdown before arming
// them again and re-arms the unlimited timeout, so no timer is ever armed twice.
//
// The energy window (screen "energy") sells energy and unlimited time for gold and for an ad,
// and asks friends; it returns to the map, the level start window or a new try, by `bubble`.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/meta/EnergyRules.h"
#include "gui/meta/MetaContext.h"
#include "gui/meta/SplitCounter.h"
#include "platform/runtime/TimerQueue.h"

namespace platform {
class Sprite;
}

namespace gui {

class GUI_Button;
class GUI_Window;
class Wallet;
struct ExchangeTap;

class WIN_Energy {
public:
    static constexpr const char* kScreen = "energy";
    static constexpr int maxEnergy = energy::maxEnergy;
    static constexpr std::int64_t energyRegenerationInterval = energy::energyRegenerationInterval;
    static constexpr const char* kUnlimitedText = "\u221E";
    // The offer record keeps the unlimited time in one form for every language; the row shows the
    // language table's unit.
    static constexpr const char* kRecordHoursSuffix = " \u0447.";
    static constexpr float kRowX = 60.0f;
    static constexpr float kFirstRowY = 180.0f;
    static constexpr float kRowStep = 175.0f;

    // `gold` pays for energy and unlimited time.
    WIN_Energy(MetaContext& context, Wallet& gold);
    ~WIN_Energy();
    WIN_Energy(const WIN_Energy&) = delete;
    WIN_Energy& operator=(const WIN_Energy&) = delete;

    SplitCounter counter;
    std::int32_t energyA() const { return counter.A; }
    std::int32_t energyB() const { return counter.B; }
    std::int64_t energy() const { return counter.balance(); }
    bool unlimited = false;
    // No level can start: energy is not unlimited and none is left (the level buttons and the
    // failed window's retry then open this window).
    bool isEmpty() const { return !unlimited && energy() <= 0; }

    void check();
    void plus(int n);
    void minus(int n);
    // The three timers' work.
    void timeOut();
    void secondOut();
    void unlimitOut();

    // Where `check` and the countdown write: the energy button and `energyTimer` of the
    // resource bar; unset until the bar is built.
    std::function<void(const std::string& text)> showOnButton;
    std::function<void(const std::string& text)> showCountdown;

    std::string bubble = "map";
    void open(const std::string& fromWindow);
    void close();
    void addOffers();
    // The energy ad's reward, run when its interstitial opens.
    void adsReward();

    // Opens the gold window with a return target; set by the owner.
    std::function<void(const std::string& fromWindow, std::function<void(std::function<void()>)> closeCaller)>
        openPrem;

    const std::shared_ptr<GUI_Window>& window() const { return window_; }
    const std::shared_ptr<GUI_Button>& askButton() const { return ask_; }
    const std::shared_ptr<platform::Sprite>& rows() const { return rows_; }
    bool regenerationArmed() const;
    bool countdownRunning() const;
    bool unlimitArmed() const;

private:
    void stopRegeneration();
    void arm(platform::TimerId& id, std::int64_t millis, void (WIN_Energy::*work)());
    void display(const std::string& button, const std::string& countdown);
    void saveDue(const energy::DueTimes& due);
    void build();
    void buyEnergy(const ExchangeTap& tap);
    void buyUnlimited(const ExchangeTap& tap);
    // Short of gold: a toast offline, else the hand-over to the gold window. True when short.
    bool shortOfGold(int price);
    void returnAfterGain();
    void ask();

    MetaContext& context_;
    Wallet& gold_;
    platform::TimerQueue& timers_;
    platform::TimerId regeneration_ = 0;
    platform::TimerId countdown_ = 0;
    platform::TimerId unlimit_ = 0;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> rows_;
    std::shared_ptr<GUI_Button> ask_;
};

} // namespace gui
