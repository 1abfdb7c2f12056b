#pragma once

// The premium gold wallet and the gold window (screen "prem"), which lists the store's gold
// products. Opened from the coins window ("game"), the energy window ("energy") or the failed
// window ("lose"), it returns to that window after a purchase or when it closes. Offline, or
// where the phone's store does not exist, it shows a toast instead; with the store not started
// yet it starts it and waits (`isWait4Init`), and the store opens it when it is ready.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gui/meta/MetaContext.h"
#include "gui/meta/Wallet.h"
#include "platform/display/Geometry.h"

namespace platform {
class Sprite;
}

namespace gui {

class GUI_Window;
struct ExchangeTap;

class WIN_PremCoins {
public:
    static constexpr const char* kScreen = "prem";
    static constexpr float kRowX = 60.0f;
    static constexpr float kFirstRowY = 175.0f;
    static constexpr float kRowStep = 175.0f;

    explicit WIN_PremCoins(MetaContext& context);
    ~WIN_PremCoins();
    WIN_PremCoins(const WIN_PremCoins&) = delete;
    WIN_PremCoins& operator=(const WIN_PremCoins&) = delete;

    Wallet wallet;
    void plus(int n) { wallet.plus(n); }
    // A count given as a decimal text; a text that is no whole number is refused (false) and
    // changes nothing.
    bool plus(std::string_view n);
    void minus(int n) { wallet.minus(n); }
    std::int32_t premCoinsA() const { return wallet.counter().A; }
    std::int32_t premCoinsB() const { return wallet.counter().B; }

    std::string bubble = "map";
    // The window was asked for while the store was not ready.
    bool isWait4Init = false;

    void open(const std::string& fromWindow);
    void close();
    // The store has become ready: a waiting open happens now, with its stored return target.
    void storeReady();

    // Set by the owner: the coins window's return target and the windows to return to.
    std::function<std::string()> gameCoinsBubble;
    std::function<std::string()> energyBubble;
    std::function<void()> reopenGameCoins;
    std::function<void()> reopenEnergy;

    const std::shared_ptr<GUI_Window>& window() const { return window_; }
    bool waitingForPurchase() const { return purchasesPending_ > 0; }
    const std::shared_ptr<platform::Sprite>& rows() const { return rows_; }

private:
    void build();
    void buy(const ExchangeTap& tap);
    void granted(int amount, const std::string& price, platform::Point point);

    MetaContext& context_;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> rows_;
    int purchasesPending_ = 0;
};

// The screen in front when the gold window cannot open for its caller, which has already
// closed: the coins window's own caller, the map behind the energy window (or the board when
// the energy window came from the failed window), the board behind the failed window.
std::string screenBehindCaller(const std::string& fromWindow, const std::string& gameCoinsBubble,
                               const std::string& energyBubble);

// The gold amount of a store gold product: its reward code's text after the first "_".
std::string goldAmountText(const nlohmann::json& product);

} // namespace gui
