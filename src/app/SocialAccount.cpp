#include "app/SocialAccount.h"

#include "app/AssetsLoader.h"
#include "app/Game.h"
#include "app/GameFeatures.h"
#include "app/Main.h"
#include "gui/GuiKit.h"
#include "internetServices/Server.h"
#include "internetServices/UserData.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Storage.h"
#include "platform/shell/Application.h"
#include "platform/shell/LaunchOptions.h"

namespace app {

SocialAccount::SocialAccount(Game& game, GameFeatures& features)
    : service(game.application().http(), game.application().log(), game.application().settings().graphUrl),
      facebook({game.gui(), service, features.webView, game.application().http(), game.server(), game.userData(),
                game.server().dis, game.application().storage().privateFolder(), game.application().settings(),
                game.main().OS == "Android"},
               hooks()),
      game_(game),
      features_(features) {
    wireSeams();
}

SocialAccount::~SocialAccount() {
    if (features_.meta.seams.social == this) features_.meta.seams.social = nullptr;
}

internetServices::FacebookHooks SocialAccount::hooks() {
    internetServices::FacebookHooks hooks;
    hooks.showBanner = [this] { features_.phone.ads.showBanner(); };
    hooks.closeBanner = [this] { features_.phone.ads.closeBanner(); };
    hooks.showSpinner = [this] { game_.assets().loading(); };
    hooks.hideSpinner = [this] { game_.assets().unloading(); };
    hooks.reloadWallets = [this] {
        features_.meta.premCoins.wallet.reload();
        features_.meta.gameCoins.wallet.reload();
        features_.meta.lottery.wallet.reload();
    };
    hooks.replaceMenuByMap = [this] {
        features_.mainMenu.parkForMerge();
        features_.mapGUI.open();
    };
    hooks.reloadLocation = [this] { features_.location.loadLocation(); };
    hooks.offline = [this] { game_.server().offline(); };
    return hooks;
}

void SocialAccount::wireSeams() {
    if (const auto& user = game_.application().options().socialUser)
        service.queueChoice({platform::SocialLoginChoice::Kind::Pick, *user});
    features_.meta.seams.social = this;
    gui::SocialAccountSeam& social = features_.social;
    social.isLoggedIn = [this] { return facebook.isLoggedIn(); };
    social.login = [this] { facebook.login(); };
    social.logout = [this] { service.logout(); };
    social.openCommunity = [this] { facebook.openCommunity(); };
    social.loadPhoto = [this](float size, float radius) -> std::shared_ptr<platform::DisplayObject> {
        const auto& img = game_.userData().personalInfo().value("img", std::string());
        auto holder = std::make_shared<platform::Sprite>();
        facebook.getUserPhoto(holder, img, size, radius, 0.0f, 0.0f);
        return holder;
    };
}

std::string SocialAccount::chooseSandbox(const std::string& choice) {
    const auto parsed = platform::parseSocialLoginChoice(choice);
    if (!parsed) return "the social sandbox's choices are a user number from 1, cancel and fail, not '" + choice + "'";
    service.queueChoice(*parsed);
    return {};
}

} // namespace app
