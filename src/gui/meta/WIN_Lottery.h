#pragma once

// The keys wallet and the mystery boxes (screen "lottery"). Keys open boxes: nine boxes that
// cost one key each; an opened box plays the "magic_box" timeline and then gives one draw of the
// balance table (LotteryDraw). 1000 ms after the ninth box has finished, nine closed boxes are
// laid anew. Below the boxes, the rows that sell keys for coins, with the keys ad first while
// its quota lasts. A debit of keys is refused with a toast when the balance is short, so the
// caller's action never runs on keys the player does not have.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "gui/meta/MetaContext.h"
#include "gui/meta/Wallet.h"
#include "platform/runtime/TimerQueue.h"

namespace platform {
class DisplayObject;
class Sprite;
class TimelineClip;
} // namespace platform

namespace gui {

class GUI_Text;
class GUI_Window;
class RewardGrant;
struct ExchangeTap;

class WIN_Lottery {
public:
    static constexpr const char* kScreen = "lottery";
    static constexpr int kBoxes = 9;
    static constexpr float kBoxStepX = 270.0f;
    static constexpr float kBoxStepY = 225.0f;
    static constexpr double kRenewSeconds = 1.0;

    // `coins` pays for keys.
    WIN_Lottery(MetaContext& context, Wallet& coins);
    ~WIN_Lottery();
    WIN_Lottery(const WIN_Lottery&) = delete;
    WIN_Lottery& operator=(const WIN_Lottery&) = delete;

    Wallet wallet;
    std::int32_t keysA() const { return wallet.counter().A; }
    std::int32_t keysB() const { return wallet.counter().B; }

    void keysPlus(int n) { wallet.plus(n); }
    // Below n keys: the toast "THE KEYS ARE ENDED" and nothing changes (false). Otherwise n keys
    // are debited, `result` runs, then the wallet's update.
    bool keysMinus(int n, const std::function<void()>& result);

    void open();
    void close();
    // Rebuilds the offer rows (the ad row first while the keys ad offer is available).
    void addOffers();
    // One draw with its grant; the fly-up starts at `from` (shifted for an item of the daily
    // rewards window).
    void choiceRandomReward(platform::DisplayObject& from, bool inDailyWindow = false);
    // The keys ad's reward, run when its interstitial opens.
    void adsReward();

    // Set by the owner: the grants, a new clip of the "magic_box" timeline (null while its
    // bundle is not loaded), and the coins window with a return target.
    const RewardGrant* grants = nullptr;
    std::function<std::shared_ptr<platform::TimelineClip>()> newBoxClip;
    std::function<void(const std::string& fromWindow)> openGameCoins;

    const std::shared_ptr<GUI_Window>& lotteryWindow() const { return window_; }
    // `lotteryArr`: the nine boxes of the set, a closed picture or an opening clip each.
    const std::array<std::shared_ptr<platform::DisplayObject>, kBoxes>& lotteryArr() const { return boxes_; }
    int count() const { return count_; }
    const std::shared_ptr<platform::Sprite>& rows() const { return rows_; }
    std::string keyCountText() const;

private:
    void build();
    void layBoxes();
    void openBox(std::size_t index);
    void boxOpened(const std::shared_ptr<platform::DisplayObject>& clip);
    void buy(const ExchangeTap& tap);
    void showKeys();

    MetaContext& context_;
    Wallet& coins_;
    platform::TimerQueue& timers_;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> boxLayer_;
    std::shared_ptr<platform::Sprite> rows_;
    std::shared_ptr<GUI_Text> keyCount_;
    std::array<std::shared_ptr<platform::DisplayObject>, kBoxes> boxes_{};
    std::array<bool, kBoxes> opened_{};
    int count_ = 0;
    platform::TimerId renew_ = 0;
};

} // namespace gui
