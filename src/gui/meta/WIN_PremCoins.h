#pragma once

// The premium gold wallet and the gold window (screen "prem"), which lists the store's gold
// products. Opened from the coins window ("game"), the energy window ("energy") or the failed
// window ("lose"), it returns to that window after a purchase or when it closes. The caller
// hands over: it closes only once the gold window can open. Offline, or where the phone's store
// does not exist, a toast shows and the caller stays in front; with the store not started yet
// it is started (`isWait4Init`) and the hand-over happens when it is ready, provided the
// caller is still in front, so a late answer never opens the window over another screen.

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

    // Closes the caller, then runs `then`.
    using CloseCaller = std::function<void(std::function<void()> then)>;
    void open(const std::string& fromWindow, CloseCaller closeCaller = nullptr);
    void close();
    // The store has become ready: a waiting open happens now, with its stored return target.
    void storeReady();

    // Set by the owner: the windows to return to.
    std::function<void()> reopenGameCoins;
    std::function<void()> reopenEnergy;

    const std::shared_ptr<GUI_Window>& window() const { return window_; }
    bool waitingForPurchase() const { return purchasesPending_ > 0; }
    const std::shared_ptr<platform::Sprite>& rows() const { return rows_; }

private:
    void build();
    void show();
    void buy(const ExchangeTap& tap);
    void granted(int amount, const std::string& price, platform::Point point);

    MetaContext& context_;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> rows_;
    int purchasesPending_ = 0;
    // While the store starts: the screen in front when the gold window was asked for, and how
    // its caller closes.
    std::string waitScreen_;
    CloseCaller waitingCaller_;
};

// The gold amount of a store gold product: its reward code's text after the first "_".
std::string goldAmountText(const nlohmann::json& product);

} // namespace gui
