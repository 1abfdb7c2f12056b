#pragma once

// What every popup window shares: the dark backdrop behind the foremost window (a tap on it
// closes the foremost screen, as the back key does) and the balance bar that money screens
// show at the top edge. Made on first need; owned by the game's kit, not by any window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {
class DisplayObject;
class Sprite;
} // namespace platform

namespace gui {

class GUI_Button;
class GUI_Text;
struct KitServices;

// The two totals the balance bar shows (each the sum of its wallet's halves).
struct BalanceTotals {
    long long gameCoins = 0;
    long long premCoins = 0;
};

class WindowShared {
public:
    static constexpr float kBackdropAlpha = 0.75f;
    static constexpr double kBalanceFadeSeconds = 0.3;
    // The balance bar's first plate; the second stands 350 to its right, under the gold.
    static constexpr float kBalancePlateX = 60.0f;

    explicit WindowShared(const KitServices& kit) : kit_(kit) {}

    static bool isMoneyScreen(std::string_view screen);

    // The backdrop, made on first call: a black panel of the whole screen with the close picture
    // at the top right; its handler is the routing's dispatch. Alpha 0 when made.
    const std::shared_ptr<GUI_Button>& darkBackground();
    bool hasBackdrop() const { return darkBackground_ != nullptr; }

    // Where the balance totals come from (the wallets); none set shows zeros.
    void setBalanceSource(std::function<BalanceTotals()> source) { balanceSource_ = std::move(source); }
    // Rewrites both totals when the bar is on the stage; otherwise changes nothing.
    void refreshBalance();
    // A money screen has opened: totals rewritten, bar on top at alpha 0, fading to 1.
    void showBalance();
    // A window closes: the bar fades out and leaves the stage (nothing when it is not on it).
    void hideBalance();
    const std::shared_ptr<platform::Sprite>& balanceSpr() const { return balanceSpr_; }
    // The resource bar at the top of the map screens. Both bars stand at the top edge, so while
    // the balance bar shows, a resource bar in view fades out rather than lie under it.
    void setResourceBar(std::weak_ptr<platform::DisplayObject> bar) { resourceBar_ = std::move(bar); }

    // Hooks of other screens run at a window's opening and closing (the banner ad, the map
    // footer's warning marks). Unset hooks do nothing.
    std::function<void()> onWindowOpened;
    std::function<void()> onWindowClosing;

private:
    void makeBalance();
    void writeTotals();
    void fadeResourceBar(bool out);

    const KitServices& kit_;
    std::shared_ptr<GUI_Button> darkBackground_;
    std::shared_ptr<platform::Sprite> balanceSpr_;
    std::shared_ptr<GUI_Text> gameCoinsTotal_;
    std::shared_ptr<GUI_Text> premCoinsTotal_;
    std::function<BalanceTotals()> balanceSource_;
    std::weak_ptr<platform::DisplayObject> resourceBar_;
    bool resourceBarFaded_ = false;
};

} // namespace gui
