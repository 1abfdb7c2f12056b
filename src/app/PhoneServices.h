#pragma once

// The phone-only services of the meta-game over their desktop sandboxes: the store (`Payments`
// over the sandbox store, whose catalogue the dev server serves and whose purchases a confirm
// question or the scripted driver answers). It fills the meta-game's store seam and the
// online start-up's store step, and takes the scripted driver's sandbox choices.

#include <memory>
#include <string>

#include "gui/meta/AdMobAdvertising.h"
#include "gui/meta/MetaSeams.h"
#include "internetServices/Payments.h"
#include "platform/native/SandboxAds.h"
#include "platform/native/SandboxStore.h"

namespace platform {
class Sprite;
}

namespace app {

class Game;
class GameFeatures;

class PhoneServices final : public gui::StoreSeam {
public:
    PhoneServices(Game& game, GameFeatures& features);
    PhoneServices(const PhoneServices&) = delete;
    PhoneServices& operator=(const PhoneServices&) = delete;

    platform::SandboxStore storeService;
    internetServices::Payments payments;
    platform::SandboxAds adsService;
    gui::AdMobAdvertising ads;

    // The meta-game's store seam, over `payments`.
    bool isInit() const override { return payments.isInit; }
    void init() override { payments.init(); }
    nlohmann::json productsArr() const override { return payments.productsArr; }
    bool buy(int index, std::function<void(bool success)> result) override {
        return payments.buy(index, std::move(result));
    }

    // The scripted driver's `sandbox SERVICE CHOICE`: "" when taken, else why not.
    std::string chooseSandbox(const std::string& service, const std::string& choice);

private:
    void wireStore();
    void wireAds();
    void showBannerStrip(bool shown);
    void showInterstitial(std::function<void()> closed);
    void confirmPurchase(const platform::StoreProduct& product, std::function<void(bool buy)> answer);

    Game& game_;
    GameFeatures& features_;
    std::shared_ptr<platform::Sprite> banner_;
    std::shared_ptr<platform::Sprite> interstitial_;
};

} // namespace app
