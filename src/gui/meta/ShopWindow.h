#pragma once

// The shop window (screen "shop"): three tabs over one container of three row columns
// (boosters for coins, gold and packs for money) behind a mask that shows one column, and at
// its foot the three-week strip of the daily rewards. Built at the first open with the store
// ready; the rows keep the prices of that moment, the strip is drawn afresh at every open.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "gui/meta/MetaContext.h"
#include "gui/meta/ShopRules.h"
#include "gui/meta/ThreeWeekStrip.h"
#include "platform/display/Geometry.h"

namespace platform {
class Sprite;
}

namespace gui {

class GUI_Image;
class GUI_Quad;
class GUI_Text;
class GUI_Window;
class PackRow;
class Wallet;
class WIN_Lottery;
struct ExchangeTap;

class ShopWindow {
public:
    static constexpr const char* kScreen = "shop";
    static constexpr float kMaskY = 320.0f;
    static constexpr float kMaskHeight = 665.0f;
    static constexpr float kRowStep = 160.0f;
    static constexpr float kPackFirstY = 50.0f;
    static constexpr float kPackStep = 205.0f;

    struct Wallets {
        Wallet& coins;
        Wallet& gold;
        WIN_Lottery& keys;
    };

    ShopWindow(MetaContext& context, Wallets wallets);
    ~ShopWindow();
    ShopWindow(const ShopWindow&) = delete;
    ShopWindow& operator=(const ShopWindow&) = delete;

    void open();
    void close();
    void selectTab(shop::Tab tab);

    // Opens the coins window with a return target; set by the owner.
    std::function<void(const std::string& fromWindow)> openGameCoins;

    const std::shared_ptr<GUI_Window>& window() const { return window_; }
    const std::shared_ptr<platform::Sprite>& column(shop::Tab tab) const {
        return columns_[static_cast<std::size_t>(tab)];
    }
    const std::shared_ptr<platform::Sprite>& container() const { return container_; }
    const std::shared_ptr<platform::Sprite>& tab(shop::Tab which) const {
        return tabs_[static_cast<std::size_t>(which)];
    }
    shop::Tab selected() const { return selected_; }
    const std::shared_ptr<platform::Sprite>& prize() const { return strip_.prize(); }
    std::uint32_t arrowColor(int k) const { return strip_.arrowColor(k); }
    bool prizeActive() const { return strip_.prizeActive(); }

private:
    void build();
    void buildTabs();
    void buildColumns();
    void drawStrip();
    void styleTab(shop::Tab tab, bool selected);
    void buyBooster(const ExchangeTap& tap);
    void buyGold(const ExchangeTap& tap);
    void buyPack(PackRow& row);
    int productIndex(const char* type, const std::function<bool(const nlohmann::json&)>& matches) const;
    void grant(const shop::RewardCode& code, platform::Point from);

    MetaContext& context_;
    Wallets wallets_;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> container_;
    std::array<std::shared_ptr<platform::Sprite>, 3> columns_;
    std::array<std::shared_ptr<platform::Sprite>, 3> tabs_;
    std::array<std::shared_ptr<GUI_Quad>, 3> tabFills_;
    std::array<std::shared_ptr<GUI_Text>, 3> tabTexts_;
    ThreeWeekStrip strip_;
    shop::Tab selected_ = shop::Tab::Boosters;
};

} // namespace gui
