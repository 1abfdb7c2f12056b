#pragma once

// The social-network account over its desktop sandboxes: the sandbox social service (whose
// login asks which sandbox user logs in: `--social-user N`, the scripted `sandbox social N`, or
// the login panel), the account (`Facebook`), and the web view stand-in's panel. It fills the
// meta-game's request-dialog seam; the menu and the settings window reach it through GameFeatures.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/meta/MetaSeams.h"
#include "internetServices/social/DialogPage.h"
#include "internetServices/social/Facebook.h"
#include "platform/native/WebView.h"
#include "platform/native/DesktopSocialService.h"

namespace platform {
class Sprite;
}

namespace app {

class Game;
class GameFeatures;

class SocialAccount final : public gui::SocialSeam {
public:
    SocialAccount(Game& game, GameFeatures& features);
    ~SocialAccount() override;
    SocialAccount(const SocialAccount&) = delete;
    SocialAccount& operator=(const SocialAccount&) = delete;

private:
    // The account's reach for the screens around it: the banner, the spinner, the wallets, the
    // menu, the map and the location; made before the account.
    class ScreenLinks;
    std::unique_ptr<ScreenLinks> screenLinks_;

public:
    platform::DesktopSocialService service;
    internetServices::Facebook facebook;

    // The meta-game's social seam.
    bool isLoggedIn() const override { return facebook.isLoggedIn(); }
    void requestDialog(const std::string& kind, const std::string& filter, const std::string& message) override {
        facebook.sendRequest(kind, filter, message);
    }

    // The scripted driver's `sandbox social CHOICE`: "" when taken, else why not.
    std::string chooseSandbox(const std::string& choice);

private:
    void wireSeams();
    void wirePanels();
    // The login panel of the sandbox service: pick a user, Cancel or Fail.
    void showLoginPanel(const std::vector<platform::SocialUser>& users,
                        std::function<void(platform::SocialLoginChoice)> answer);
    void closeLoginPanel();
    // The web view's panel for `page`: the request dialog (its friends come from the graph) or a
    // plain page.
    void showPage(const std::string& page, platform::WebView::OnAddressChange changed,
                  platform::WebView::OnLoadError failed);
    void showDialog(const internetServices::social::DialogPage& dialog, const std::string& friendsAnswer,
                    platform::WebView::OnAddressChange changed, platform::WebView::OnLoadError failed);
    void sendFromDialog(const internetServices::social::DialogPage& dialog, std::vector<std::string> to,
                        platform::WebView::OnAddressChange changed, platform::WebView::OnLoadError failed);
    void putUp(std::shared_ptr<platform::Sprite> panel);
    void hidePage();

    Game& game_;
    GameFeatures& features_;
    std::shared_ptr<platform::Sprite> page_;
    std::shared_ptr<platform::Sprite> loginPanel_;
    std::string screenBeforeLogin_;
    // Raised at each page shown and closed, so a late graph answer finds its page gone.
    std::shared_ptr<int> pageGeneration_ = std::make_shared<int>(0);
};

} // namespace app
