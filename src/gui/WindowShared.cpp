/*
 * Builds the backdrop and the balance bar on first need, then reuses them for later windows.
 * Showing the balance rewrites its totals, puts it on the main stage and fades it in while the
 * resource bar fades out; hiding runs both fades the other way. A flag records whether the
 * resource bar was faded here, so that only such a bar is brought back.
 */
#include "gui/WindowShared.h"

#include <array>

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/KitServices.h"
#include "gui/NativeFunctions.h"
#include "gui/TextLook.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace gui {

// Compares whole names, case included.
bool WindowShared::isMoneyScreen(std::string_view screen) {
    static constexpr std::array<std::string_view, 7> kMoneyScreens{"loseWin", "energy", "lottery", "game",
                                                                   "shop",    "helper", "boosters"};
    for (auto name : kMoneyScreens) {
        if (name == screen) return true;
    }
    return false;
}

const std::shared_ptr<GUI_Button>& WindowShared::darkBackground() {
    if (!darkBackground_) {
        auto face = std::make_shared<platform::Sprite>();
        face->addChild(std::make_shared<platform::Quad>(kit_.realWidth, kit_.realHeight, 0x000000));
        face->addChild(std::make_shared<GUI_Image>(kit_, kit_.realWidth - 95.0f, 10.0f, "button_close"));
        // The handler captures the routing object alone, so it does not depend on this object or
        // on the kit reference.
        NativeFunctions* native = &kit_.native;
        darkBackground_ = std::make_shared<GUI_Button>(0.0f, 0.0f, face, [native] { native->closeWindow(); });
        darkBackground_->setName("darkBackground");
        darkBackground_->setAlpha(0.0f);
    }
    return darkBackground_;
}

void WindowShared::makeBalance() {
    // In the resource bar's look: each icon overlaps the left end of a dark plate that carries
    // its total in white with a dark ring.
    balanceSpr_ = std::make_shared<platform::Sprite>();
    balanceSpr_->setName("balanceSpr");
    // Plates are added before the icons and totals, so they lie beneath them. The second of each
    // pair is 350 further right: plates at 60 and 410, icons at 25 and 375, totals at 125 and 475.
    auto plate = [this](float x, const char* name) {
        auto picture = std::make_shared<GUI_Image>(kit_, x, 0.0f, "background_widget");
        picture->setName(name);
        balanceSpr_->addChild(picture);
    };
    plate(kBalancePlateX, "gameCoinsPlate");
    plate(kBalancePlateX + 350.0f, "premCoinsPlate");
    balanceSpr_->addChild(std::make_shared<GUI_Image>(kit_, 25.0f, 10.0f, "resource_gameCoins", 0.7f));
    balanceSpr_->addChild(std::make_shared<GUI_Image>(kit_, 375.0f, 10.0f, "resource_premCoins", 0.7f));
    gameCoinsTotal_ = std::make_shared<GUI_Text>(125, 0, 225.0f, 100.0f, "0", 75, 0xFFFFFF, true);
    premCoinsTotal_ = std::make_shared<GUI_Text>(475, 0, 225.0f, 100.0f, "0", 75, 0xFFFFFF, true);
    gameCoinsTotal_->setName("gameCoinsTotal");
    premCoinsTotal_->setName("premCoinsTotal");
    for (const auto& total : {gameCoinsTotal_, premCoinsTotal_}) {
        TextLook::outline(*total);
        balanceSpr_->addChild(total);
    }
}

void WindowShared::fadeResourceBar(bool out) {
    auto bar = resourceBar_.lock();
    if (!bar) return;
    if (out) {
        // Only a bar in view steps aside; one parked above the screen is left as it is.
        if (bar->stage() == nullptr || !bar->visible() || bar->y() + bar->height() <= 0.0f) return;
    } else if (!resourceBarFaded_) {
        return;
    }
    // Set only once the checks above have passed, so a bar that was left alone on the way out is
    // not faded in later.
    resourceBarFaded_ = out;
    kit_.juggler.tween(bar, kBalanceFadeSeconds, {.to = {{platform::TweenProperty::Alpha, out ? 0.0 : 1.0}}});
}

// The two text fields must exist, so the bar has to be made before this is called.
void WindowShared::writeTotals() {
    const BalanceTotals totals = balanceSource_ ? balanceSource_() : BalanceTotals{};
    gameCoinsTotal_->setText(std::to_string(totals.gameCoins));
    premCoinsTotal_->setText(std::to_string(totals.premCoins));
}

void WindowShared::refreshBalance() {
    if (!balanceSpr_ || !balanceSpr_->stage()) return;
    writeTotals();
}

void WindowShared::showBalance() {
    if (!balanceSpr_) makeBalance();
    writeTotals();
    // Centres a width of 700: on a screen 1080 wide the bar starts at 190.
    balanceSpr_->setPosition((kit_.realWidth - 700.0f) / 2, 0.0f);
    // Stops a fade out still under way, whose completion would take the bar off the stage again.
    kit_.juggler.removeTweens(balanceSpr_.get());
    kit_.mainStage.addChild(balanceSpr_);
    balanceSpr_->setAlpha(0.0f);
    kit_.juggler.tween(balanceSpr_, kBalanceFadeSeconds, {.to = {{platform::TweenProperty::Alpha, 1.0}}});
    fadeResourceBar(true);
}

void WindowShared::hideBalance() {
    // Comes before the early return, so the resource bar is restored even when the balance bar is
    // not on show.
    fadeResourceBar(false);
    if (!balanceSpr_ || balanceSpr_->parent() == nullptr) return;
    kit_.juggler.removeTweens(balanceSpr_.get());
    // The weak pointer keeps the pending fade's callback from owning the bar.
    std::weak_ptr<platform::Sprite> weak = balanceSpr_;
    kit_.juggler.tween(balanceSpr_, kBalanceFadeSeconds,
                       {.to = {{platform::TweenProperty::Alpha, 0.0}}, .onComplete = [weak] {
                            if (auto bar = weak.lock()) bar->removeFromParent();
                        }});
}

} // namespace gui
