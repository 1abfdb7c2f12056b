#include "platform/shell/WindowEventHandler.h"

#include "platform/display/Stage.h"
#include "platform/runtime/Device.h"
#include "platform/shell/FramePacer.h"
#include "platform/shell/GameHooks.h"
#include "platform/shell/TouchStream.h"

namespace platform {

void WindowEventHandler::focusChanged(bool active) {
    if (active == active_) return;
    active_ = active;
    pacer_.setFrameRate(active ? kActiveFrameRate : kInactiveFrameRate);
    if (game_) {
        if (active) {
            game_->onActivate();
        } else {
            game_->onDeactivate();
        }
    }
    // A finger down when the program goes to the back never lifts here. The game heard of
    // the loss first, so what the touch was doing is dropped rather than finished.
    if (!active) touches_.cancel();
}

void WindowEventHandler::resized(int width, int height) {
    if (width < 1 || height < 1) return;
    if (width == device_.screenWidth() && height == device_.screenHeight()) return;
    stage_.setStageSize(static_cast<float>(width), static_cast<float>(height));
    device_.setScreenSize(width, height);
    if (game_) game_->onResize(width, height);
}

} // namespace platform
