#pragma once

// The social-network account over its desktop sandboxes: the sandbox social service (whose
// login asks which sandbox user logs in: `--social-user N`, the scripted `sandbox social N`, or
// the login panel), the account (`Facebook`), and the web view stand-in's panel. It fills the
// menu's and the settings window's social seam and the meta-game's request-dialog seam.

#include <memory>
#include <string>

#include "gui/meta/MetaSeams.h"
#include "internetServices/social/Facebook.h"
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
    internetServices::FacebookHooks hooks();

    Game& game_;
    GameFeatures& features_;
};

} // namespace app
