#pragma once

// What the screens around the map (main menu, settings, locations list, story) reach of the
// rest of the game: the player record, the connection and the social account. The social
// account is another feature's; its hooks left empty mean not logged in, no photo, and a login
// that never completes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class DisplayObject;
}

namespace gui {

struct SocialAccountSeam {
    std::function<bool()> isLoggedIn;
    // `login` of `Facebook`: the login starts; "FB_CONNECTED" comes when login and profile are done.
    std::function<void()> login;
    std::function<void()> logout;
    // Registers `listener` for "FB_CONNECTED" under `owner`, replacing its earlier registration;
    // a null listener drops it.
    std::function<void(const std::string& owner, std::function<void()> listener)> listenConnected;
    // The player's photo as a square of `size` units with corner radius `radius`; null when
    // there is none to show.
    std::function<std::shared_ptr<platform::DisplayObject>(float size, float radius)> loadPhoto;
    // The social network's community page in the web view.
    std::function<void()> openCommunity;

    bool loggedIn() const { return isLoggedIn && isLoggedIn(); }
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
