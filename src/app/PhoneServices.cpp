#include "app/PhoneServices.h"

#include "app/Game.h"
#include "app/GameFeatures.h"
#include "gui/GuiKit.h"
#include "internetServices/Server.h"
#include "platform/runtime/Settings.h"
#include "platform/shell/Application.h"

namespace app {

PhoneServices::PhoneServices(Game& game, GameFeatures& features)
    : storeService(game.application().http(), game.application().settings().webEndpointUrl("store/catalogue")),
      payments({game.server(), game.server().dis, game.application().log(), &storeService,
                game.application().settings().bucketObjectUrl("configurators/shop"),
                game.application().settings().storePublicKey}),
      game_(game),
      features_(features) {
    wireStore();
}

void PhoneServices::wireStore() {
    features_.meta.seams.store = this;
    payments.onReady = [this] { features_.meta.storeReady(); };
    game_.hooks.online.initStore = [this] { payments.init(); };
    storeService.setConfirm([this](const platform::StoreProduct& product, std::function<void(bool)> answer) {
        confirmPurchase(product, std::move(answer));
    });
}

void PhoneServices::confirmPurchase(const platform::StoreProduct& product, std::function<void(bool buy)> answer) {
    gui::GuiKit& gui = game_.gui();
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    gui.messages.showQuestion(gui.kit.text("STORE_CONFIRM") + "\n" + product.price + " " + product.currency,
                              [shared] { (*shared)(true); }, [shared] { (*shared)(false); },
                              gui.kit.text("STORE_BUY"), gui.kit.text("STORE_CANCEL"));
}

std::string PhoneServices::chooseSandbox(const std::string& service, const std::string& choice) {
    if (service == "store") {
        const auto outcome = platform::parseStoreOutcome(choice);
        if (!outcome) return "the store's choices are success, cancel, error, owned and none, not '" + choice + "'";
        storeService.queueOutcome(*outcome);
        return {};
    }
    return "no sandbox named '" + service + "'";
}

} // namespace app
