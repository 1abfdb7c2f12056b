#pragma once

// The resource bar (`widgetSpr`): the strip at the top of the map screens that shows gold,
// energy with its countdown (`energyTimer`), coins and keys, each a button into its window.
// Built once at start; building it loads the wallets and runs the first energy check. It rests
// above the top edge until a screen slides it in.
//
// The shop window itself (ShopWindow) is built at its first open with the store ready.

#include <functional>
#include <memory>
#include <string>

#include "gui/meta/MetaContext.h"
#include "gui/meta/ShopWindow.h"

namespace platform {
class Sprite;
}

namespace gui {

class GUI_Button;
class GUI_Text;
class WIN_Energy;
class WIN_GameCoins;
class WIN_Lottery;
class WIN_PremCoins;

class WIN_Shop {
public:
    static constexpr int kTextSize = 50;
    static constexpr float kBarWidth = 1040.0f;
    static constexpr float kBarHeight = 210.0f;

    WIN_Shop(MetaContext& context, WIN_PremCoins& gold, WIN_GameCoins& coins, WIN_Lottery& keys,
             WIN_Energy& energy);

    std::shared_ptr<platform::Sprite> widgetSpr;
    std::shared_ptr<GUI_Button> widgetPremCoins;
    std::shared_ptr<GUI_Button> widgetEnergy;
    std::shared_ptr<GUI_Button> widgetGameCoins;
    std::shared_ptr<GUI_Button> widgetKey;
    std::shared_ptr<GUI_Text> energyTimer;
    // The pill behind the countdown, shown only while there is a countdown (never empty).
    std::shared_ptr<platform::DisplayObject> energyTimerPill;

    // The shop was asked for while the store was not ready.
    bool isWait4Init = false;

    // Builds the bar, parks it above the top edge on the main stage, checks energy, then loads
    // gold, coins and keys and saves the record. Runs once; later calls do nothing.
    void createWidget();
    // The 0.5 s slides other screens use: in to y 0, out to minus the bar's height.
    void slideIn(std::function<void()> after = nullptr);
    void slideOut(std::function<void()> after = nullptr);
    // The shop: offline, a toast; the store not ready, it is started and the shop waits.
    void open();
    // The store has become ready: a waiting shop opens now.
    void storeReady();
    void close();

    ShopWindow shopWindow;

private:
    std::shared_ptr<GUI_Button> counterButton(float x, float y, const char* picture, std::function<void()> onTap);
    void wireOutputs();

    MetaContext& context_;
    WIN_PremCoins& gold_;
    WIN_GameCoins& coins_;
    WIN_Lottery& keys_;
    WIN_Energy& energy_;
    std::string waitScreen_; // where the player asked for the shop while the store was not ready
};

} // namespace gui
