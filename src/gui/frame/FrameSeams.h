#pragma once

// What the screens around the map (main menu, settings, locations list, story) reach of the
// rest of the game: the player record, the connection and the social account (another
// feature's, behind a narrow interface).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class DisplayObject;
}

namespace gui {

class SocialAccountSeam {
public:
    virtual ~SocialAccountSeam() = default;
    virtual bool isLoggedIn() const = 0;
    // True while a login kept from an earlier run is being resumed; until it answers, the record
    // tells whether the player is logged in.
    virtual bool isResuming() const = 0;
    // `login` of `Facebook`: the login starts; "FB_CONNECTED" comes when login and profile are done.
    virtual void login() = 0;
    virtual void logout() = 0;
    // Registers `listener` for "FB_CONNECTED" under `owner`, replacing its earlier registration;
    // a null listener drops it.
    virtual void listenConnected(const std::string& owner, std::function<void()> listener) = 0;
    // The player's photo as a square of `size` units with corner radius `radius`; null when
    // there is none to show.
    virtual std::shared_ptr<platform::DisplayObject> loadPhoto(float size, float radius) = 0;
    // The social network's community page in the web view.
    virtual void openCommunity() = 0;
};

struct FrameRecord {
    nlohmann::json& userData;
    std::function<void()> save;
    std::function<bool()> online;
    bool isAndroid = false;

    bool isOnline() const { return online && online(); }
    nlohmann::json& personalInfo();
    const nlohmann::json& lvlInfo() const;
};

} // namespace gui
