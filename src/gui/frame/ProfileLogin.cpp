/*
 * Handles a tap on the social profile button as a logout or a login, and keeps the player's photo
 * once it has loaded, so later calls only switch its visibility.
 */
#include "gui/frame/ProfileLogin.h"

#include "gui/GuiKit.h"
#include "platform/display/Sprite.h"

namespace gui {

void profileTap(GuiKit& gui, FrameRecord& record, SocialAccountSeam& social, const std::string& owner,
                bool needsAndroid, const std::function<void()>& checkLogin) {
    if (!record.isOnline() || (needsAndroid && !record.isAndroid)) {
        gui.messages.show(gui.kit.text("INTERNET_ERROR"));
        return;
    }
    // The kept login's resume answers in a moment: a login or logout now would cross it.
    if (social.isResuming()) return;
    if (social.isLoggedIn()) {
        social.logout();
        record.userData["provider"] = "anonymous";
        if (record.save) record.save();
        if (checkLogin) checkLogin();
        return;
    }
    // Registered before login() starts, so an answer that comes at once still finds its listener.
    social.listenConnected(owner, checkLogin);
    social.login();
}

void ProfilePhoto::show(SocialAccountSeam& social, platform::Sprite& holder) {
    if (photo_) {
        photo_->setVisible(true);
        return;
    }
    photo_ = social.loadPhoto(size_, radius_);
    // photo_ stays empty when nothing was loaded, so the next show() asks again.
    if (!photo_) return;
    photo_->setPosition(x_, y_);
    photo_->setTouchable(false);
    holder.addChild(photo_);
}

void ProfilePhoto::hide() {
    if (photo_) photo_->setVisible(false);
}

} // namespace gui
