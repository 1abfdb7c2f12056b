#pragma once

// What the main menu and the settings window share about the social profile: the profile
// button's tap (a logout, or a login started with the owner's check waiting for
// "FB_CONNECTED"), and the player's photo, loaded once and later only shown again.

#include <functional>
#include <memory>
#include <string>

#include "gui/frame/FrameSeams.h"

namespace platform {
class DisplayObject;
class Sprite;
} // namespace platform

namespace gui {

class GuiKit;

// The profile button's tap. Offline (or off a phone when `needsAndroid`) the toast
// "INTERNET CONNECTION IS ABSENT" shows and nothing changes.
void profileTap(GuiKit& gui, FrameRecord& record, SocialAccountSeam& social, const std::string& owner,
                bool needsAndroid, const std::function<void()>& checkLogin);

class ProfilePhoto {
public:
    ProfilePhoto(float size, float radius, float x, float y) : size_(size), radius_(radius), x_(x), y_(y) {}

    // Shows the photo on `holder`: loaded the first time, made visible later.
    void show(SocialAccountSeam& social, platform::Sprite& holder);
    void hide();
    const std::shared_ptr<platform::DisplayObject>& photo() const { return photo_; }

private:
    float size_, radius_, x_, y_;
    std::shared_ptr<platform::DisplayObject> photo_;
};

} // namespace gui
