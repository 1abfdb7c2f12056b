#pragma once

// The game coins wallet and the coins window (screen "game"), which sells coins for gold and
// for an ad. The window remembers the screen that opened it (`bubble`) and returns there after
// a purchase or when it closes; short of gold it hands over to the gold window, which comes
// back here afterwards.

#include <functional>
#include <memory>
#include <string>

#include "gui/meta/MetaContext.h"
#include "gui/meta/Wallet.h"

namespace platform {
class Sprite;
}

namespace gui {

class GUI_Window;
struct ExchangeTap;

class WIN_GameCoins {
public:
    static constexpr const char* kScreen = "game";
    static constexpr float kRowX = 60.0f;
    static constexpr float kFirstRowY = 180.0f;
    static constexpr float kRowStep = 175.0f;

    // `gold` is the gold wallet that pays for coins.
    WIN_GameCoins(MetaContext& context, Wallet& gold);
    ~WIN_GameCoins();
    WIN_GameCoins(const WIN_GameCoins&) = delete;
    WIN_GameCoins& operator=(const WIN_GameCoins&) = delete;

    Wallet wallet;
    void plus(int n) { wallet.plus(n); }
    void minus(int n) { wallet.minus(n); }
    std::int32_t gameCoinsA() const { return wallet.counter().A; }
    std::int32_t gameCoinsB() const { return wallet.counter().B; }

    // The screen that opened the window.
    std::string bubble = "map";

    void open(const std::string& fromWindow = "map");
    void close();
    // Rebuilds the rows (the ad row first while the coins ad offer is available).
    void addOffers();
    // The coins ad's reward, run when its interstitial opens.
    void adsReward();

    // Hands over to the gold window with a return target, closing this window only once the
    // gold window can open; set by the owner.
    std::function<void(const std::string& fromWindow, std::function<void(std::function<void()>)> closeCaller)>
        openPrem;
    // The shop, when it was the caller.
    std::function<void()> openShop;

    const std::shared_ptr<GUI_Window>& window() const { return window_; }
    const std::shared_ptr<platform::Sprite>& rows() const { return rows_; }

private:
    void build();
    void buy(const ExchangeTap& tap);
    // Closes to a window that opened this one and opens it again; false for "map" and the rest.
    bool returnToCaller();

    MetaContext& context_;
    Wallet& gold_;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> rows_;
};

} // namespace gui
