/*
 * Builds the bar as one sprite holding four counter buttons and a countdown, then hands the
 * wallets and the energy window callbacks that write into those texts, so a changed balance
 * reaches the bar without the wallets knowing its widgets. The callbacks must be in place before
 * the loads that end the build, because each load pushes its balance through them. A tap on gold
 * goes to `open`, which either opens the shop or remembers the request until `storeReady` takes it
 * up; the other taps lead to their own windows.
 */
#include "gui/meta/WIN_Shop.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/GuiKit.h"
#include "gui/meta/WIN_Energy.h"
#include "gui/meta/WIN_GameCoins.h"
#include "gui/meta/WIN_Lottery.h"
#include "gui/meta/WIN_PremCoins.h"

namespace gui {

namespace {

// Plates of the bar: three across the top row, the energy plate and its countdown below.
constexpr float kLeftX = 0.0f;
constexpr float kMiddleX = 370.0f;
constexpr float kRightX = 740.0f;
constexpr float kTopY = 15.0f;
constexpr float kLowerY = 115.0f;
// The energy plate's text ends at 95 + 180 = 275, so the countdown starts just right of it.
constexpr float kTimerX = 300.0f;
// A counter's text stands on its plate, right of the picture.
constexpr int kTextX = 95;
// A text ends 275 from its button's left edge, short of the next plate, which starts 370 further
// on.
constexpr float kTextWidth = 180.0f;
constexpr float kTextHeight = 80.0f;

} // namespace

WIN_Shop::WIN_Shop(MetaContext& context, WIN_PremCoins& gold, WIN_GameCoins& coins,
                   WIN_Lottery& keys, WIN_Energy& energy)
    : shopWindow(context, {coins.wallet, gold.wallet, keys}),
      context_(context),
      gold_(gold),
      coins_(coins),
      keys_(keys),
      energy_(energy) {
    // The lambda refers to the coins window itself, so that window must outlive `shopWindow`.
    shopWindow.openGameCoins = [&coins](const std::string& from) { coins.open(from); };
}

std::shared_ptr<GUI_Button> WIN_Shop::counterButton(float x, float y, const char* picture,
                                                    std::function<void()> onTap) {
    const KitServices& kit = context_.gui.kit;
    // The plate is added before the button so that it lies underneath.
    widgetSpr->addChild(std::make_shared<GUI_Image>(kit, x, y, "background_widget"));
    auto text = std::make_shared<GUI_Text>(kTextX, 5, kTextWidth, kTextHeight, " ", kTextSize, 0xFFFFFF, true);
    // A long number has to stay on its one line instead of breaking into two.
    text->setWordWrap(false);
    auto button = std::make_shared<GUI_Button>(kit, x, y, picture, std::move(onTap), text);
    widgetSpr->addChild(button);
    return button;
}

void WIN_Shop::createWidget() {
    // The sprite doubles as the "already built" mark; a second pass would put another bar on the
    // stage.
    if (widgetSpr) return;
    const KitServices& kit = context_.gui.kit;
    widgetSpr = std::make_shared<platform::Sprite>();
    widgetSpr->setName("widgetSpr");
    energyTimerPill = std::make_shared<GUI_Image>(kit, kTimerX, kLowerY, "background_widget_part");
    energyTimerPill->setVisible(false);
    widgetSpr->addChild(energyTimerPill);

    // The tap handlers capture `this` while the stage shares ownership of the bar, so this object
    // must stay alive and at its address as long as the buttons can be tapped.
    widgetPremCoins = counterButton(kLeftX, kTopY, "resource_premCoins", [this] { open(); });
    widgetEnergy = counterButton(kLeftX, kLowerY, "resource_energy", [this] { energy_.open("map"); });
    energyTimer = std::make_shared<GUI_Text>(static_cast<int>(kTimerX) + 20, static_cast<int>(kLowerY) + 5, 150.0f,
                                             kTextHeight, " ", kTextSize, 0xFFFFFF, true);
    energyTimer->setWordWrap(false);
    energyTimer->setTouchable(false);
    widgetSpr->addChild(energyTimer);
    widgetGameCoins = counterButton(kMiddleX, kTopY, "resource_gameCoins", [this] { coins_.open("map"); });
    widgetKey = counterButton(kRightX, kTopY, "resource_key", [this] {
        if (context_.seams.windows) context_.seams.windows->openLottery();
    });

    // Centred on a whole pixel: a width of 1281 gives (1281 - 1040) / 2 = 120.5, cut to 120.
    widgetSpr->setPosition(static_cast<float>(static_cast<int>((kit.realWidth - kBarWidth) / 2)), -kBarHeight);
    kit.mainStage.addChild(widgetSpr);
    context_.gui.windows.setResourceBar(widgetSpr);
    // `load` ends by showing the balance, and an unset output is skipped, so wiring after the
    // loads would leave the counters blank until the next change.
    wireOutputs();

    energy_.check();
    gold_.wallet.load();
    coins_.wallet.load();
    keys_.wallet.load();
    context_.record.save();
}

void WIN_Shop::wireOutputs() {
    auto writer = [](const std::shared_ptr<GUI_Button>& button) {
        // The wallets keep these callbacks, so they hold the button weakly: they don't prolong its
        // life, and once it is gone a write does nothing.
        return [weak = std::weak_ptr<GUI_Button>(button)](const std::string& text) {
            if (auto live = weak.lock()) live->text(text);
        };
    };
    gold_.wallet.outputs.showOnButton = writer(widgetPremCoins);
    coins_.wallet.outputs.showOnButton = writer(widgetGameCoins);
    keys_.wallet.outputs.showOnButton = writer(widgetKey);
    energy_.showOnButton = writer(widgetEnergy);
    energy_.showCountdown = [weak = std::weak_ptr<GUI_Text>(energyTimer),
                             pill = std::weak_ptr<platform::DisplayObject>(energyTimerPill)](const std::string& text) {
        // The field keeps a blank when empty, as it starts; its pill goes with it.
        if (auto live = weak.lock()) live->setText(text.empty() ? " " : text);
        if (auto live = pill.lock()) live->setVisible(!text.empty() && text != " ");
    };
}

void WIN_Shop::slideIn(std::function<void()> after) {
    // Without a bar nothing moves and `after` is not called.
    if (widgetSpr) context_.gui.animations.move(widgetSpr, widgetSpr->x(), 0.0f, "open", std::move(after));
}

void WIN_Shop::slideOut(std::function<void()> after) {
    if (widgetSpr) context_.gui.animations.move(widgetSpr, widgetSpr->x(), -kBarHeight, "close", std::move(after));
}

void WIN_Shop::open() {
    if (!context_.seams.isOnline()) {
        context_.toast("INTERNET_ERROR");
        return;
    }
    if (!context_.seams.storeReady()) {
        // The request and its screen are noted before `init`, so an answer arriving from within
        // that call already finds them.
        isWait4Init = true;
        waitScreen_ = context_.screenBehindToast();
        context_.toast("STORE_WAIT");
        if (context_.seams.store) context_.seams.store->init();
        return;
    }
    shopWindow.open();
}

void WIN_Shop::close() { shopWindow.close(); }

void WIN_Shop::storeReady() {
    if (!isWait4Init) return;
    // Cleared before anything else, so a request dropped below is not revived by a later call, and
    // `open` can set it afresh.
    isWait4Init = false;
    // The player has moved on (a level, another window): the answer opens nothing.
    if (context_.screenBehindToast() != waitScreen_) return;
    // Going through `open` repeats the online check, as the connection may have gone during the
    // wait.
    open();
}

} // namespace gui
