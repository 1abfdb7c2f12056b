/*
 * Connects the game to its sandbox store and sandbox adverts, and draws what a phone would draw
 * itself: the banner strip, the full-screen advert and the purchase question. Construction builds
 * the services, then hooks callbacks into the windows, the message boxes and the meta-game. From
 * then on control arrives through those callbacks: opening a window asks for a banner, and the
 * advert service calls back here to put its pictures on the main stage. A scripted driver can
 * choose the sandboxes' outcomes beforehand.
 */
#include "app/PhoneServices.h"

#include "app/Game.h"
#include "app/GameFeatures.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/GuiKit.h"
#include "platform/display/Sprite.h"
#include "platform/shell/LaunchOptions.h"
#include "internetServices/Server.h"
#include "platform/runtime/Settings.h"
#include "platform/shell/Application.h"

namespace app {

// Members are built in their order in the header, so the store service exists before the payments
// that take its address, and the advert service before the object that uses it. The initialisers
// read the parameters because `game_` and `features_` are set last; the wiring needs both, so it
// waits for the body.
PhoneServices::PhoneServices(Game& game, GameFeatures& features)
    : storeService(game.application().http(), game.application().settings().webEndpointUrl("store/catalogue")),
      payments({game.server(), game.server().dis, game.application().log(), &storeService,
                game.application().settings().bucketObjectUrl("configurators/shop"),
                game.application().settings().storePublicKey}),
      adsService(game.application().timers()),
      ads(features.meta.context(), adsService, {"sandbox-app", "sandbox-banner", "sandbox-interstitial"}),
      game_(game),
      features_(features) {
    wireStore();
    wireAds();
}

// Each callback captures `this` or refers to members, so this object must outlive every call made
// through them.
void PhoneServices::wireAds() {
    features_.meta.seams.ads = &ads;
    gui::GuiKit& gui = game_.gui();
    gui.windows.onWindowOpened = [this] { ads.showBanner(); };
    gui.messages.bannerCloser = [this] { ads.closeBanner(); };
    gui.kit.native.setBannerCloser([this] { ads.closeBanner(); });
    // True at 4 energy, false from 5 on.
    ads.energyBelowMax = [this] { return features_.meta.energy.energy() < 5; };
    // Maps the kind of advert that ran out to the feature whose offers are then added; a kind not
    // listed here does nothing.
    ads.usedUp = [this](const std::string& kind) {
        if (kind == "coins") features_.meta.gameCoins.addOffers();
        else if (kind == "energy") features_.meta.energy.addOffers();
        else if (kind == "lottery") features_.meta.lottery.addOffers();
        else if (kind == "lose") features_.levelWindows.failed.addOffers();
    };
    adsService.setPresenter({[this](bool shown) { showBannerStrip(shown); },
                             [this](std::function<void()> closed) { showInterstitial(std::move(closed)); }});
}

// The strip is built at the first showing and kept in `banner_`, so hiding only takes it off its
// parent and the next showing adds the same one again. Hiding before any showing does nothing.
void PhoneServices::showBannerStrip(bool shown) {
    if (!shown) {
        if (banner_) banner_->removeFromParent(false);
        return;
    }
    if (!banner_) {
        banner_ = std::make_shared<platform::Sprite>();
        const float width = static_cast<float>(game_.realWidth());
        banner_->addChild(std::make_shared<gui::GUI_Quad>(0, 0, static_cast<int>(width), 140, 0, 0, 0x2B2B2B,
                                                          0x2B2B2B, false, false));
        banner_->addChild(std::make_shared<gui::GUI_Text>(0, 0, width, 140.0f, game_.gui().kit.text("ADS_BANNER"), 45,
                                                          0xFFFFFF, false));
        // Stands the 140-high strip on the bottom edge: with a layout height of 1920 its top is at
        // 1780.
        banner_->setY(static_cast<float>(game_.layoutHeight()) - 140.0f);
        banner_->setTouchable(false);
    }
    game_.mainStage->addChild(banner_);
}

// Covers the whole layout with a panel that has no way out at first; `closed` is called from the
// close button, which a timer adds later.
void PhoneServices::showInterstitial(std::function<void()> closed) {
    const float width = static_cast<float>(game_.realWidth());
    const float height = static_cast<float>(game_.layoutHeight());
    interstitial_ = std::make_shared<platform::Sprite>();
    interstitial_->addChild(std::make_shared<gui::GUI_Quad>(0, 0, static_cast<int>(width), static_cast<int>(height), 0,
                                                            0, 0x1C1C3A, 0x1C1C3A, false, false));
    interstitial_->addChild(std::make_shared<gui::GUI_Text>(0, 700, width, 300.0f, game_.gui().kit.text("ADS_PLACEHOLDER"),
                                                            90, 0xFFFFFF, true));
    game_.mainStage->addChild(interstitial_);
    // The close button comes after a few seconds, at once in scripted runs.
    const double wait = game_.application().options().scripted() ? 0.0 : 3.0;
    // Held weakly so that neither the timer nor the button's callback keeps the panel alive; the
    // button is the panel's own child, and a strong pointer there would make a cycle. If the panel
    // is gone or off its parent when the timer fires, no button is made.
    std::weak_ptr<platform::Sprite> shown = interstitial_;
    game_.application().timers().after(wait, [this, shown, closed = std::move(closed)] {
        auto panel = shown.lock();
        if (!panel || !panel->parent()) return;
        auto face = std::make_shared<gui::GUI_Quad>(0, 0, 140, 140, 70, 8, 0xE8453C, 0xFFFFFF, true, false);
        auto cross = std::make_shared<gui::GUI_Text>(0, 0, 140.0f, 140.0f, "X", 80, 0xFFFFFF, true);
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->addChild(face);
        sprite->addChild(cross);
        // The button is 140 wide, so starting 190 from the right leaves a margin of 50: on a width
        // of 1080 it spans 890 to 1030.
        panel->addChild(std::make_shared<gui::GUI_Button>(
            static_cast<float>(game_.realWidth()) - 190.0f, 60.0f, sprite, [this, closed, shown] {
                if (auto open = shown.lock()) open->removeFromParent(true);
                interstitial_.reset();
                closed();
            }));
    });
}

// Payments report readiness to the meta-game through `onReady`, and the store service hands each
// purchase to the question below.
void PhoneServices::wireStore() {
    features_.meta.seams.store = this;
    payments.onReady = [this] { features_.meta.storeReady(); };
    storeService.setConfirm([this](const platform::StoreProduct& product, std::function<void(bool)> answer) {
        confirmPurchase(product, std::move(answer));
    });
}

void PhoneServices::confirmPurchase(const platform::StoreProduct& product, std::function<void(bool buy)> answer) {
    gui::GuiKit& gui = game_.gui();
    // Both buttons need the same answer function, and it can be moved only once, so the two
    // callbacks share one copy.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    gui.messages.showQuestion(gui.kit.text("STORE_CONFIRM") + "\n" + product.price + " " + product.currency,
                              [shared] { (*shared)(true); }, [shared] { (*shared)(false); },
                              gui.kit.text("STORE_BUY"), gui.kit.text("STORE_CANCEL"));
}

// An empty string means the choice was taken; otherwise the text says what would have been
// accepted. A store choice is queued as an outcome, an advert choice sets the fill, and a social
// one is passed on with its reply returned unchanged.
std::string PhoneServices::chooseSandbox(const std::string& service, const std::string& choice) {
    if (service == "store") {
        const auto outcome = platform::parseStoreOutcome(choice);
        if (!outcome) return "the store's choices are success, cancel, error, owned and none, not '" + choice + "'";
        storeService.queueOutcome(*outcome);
        return {};
    }
    if (service == "ads") {
        const auto fill = platform::parseAdFill(choice);
        if (!fill) return "the ads' choices are fill, nofill and late, not '" + choice + "'";
        adsService.setFill(*fill);
        return {};
    }
    if (service == "social") return features_.socialAccount.chooseSandbox(choice);
    return "no sandbox named '" + service + "'";
}

} // namespace app
