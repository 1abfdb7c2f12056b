#include "platform/shell/TouchStream.h"

namespace platform {

void TouchStream::emit(TouchPhase phase, Point position) {
    last_ = position;
    movedThisFrame_ = true;
    if (sink_) sink_(phase, position);
}

void TouchStream::buttonDown(Point position) {
    // A second press without a release between (a lift lost outside the window) first ends
    // the old touch, so the stream always alternates began and ended.
    if (down_) emit(TouchPhase::Ended, last_);
    down_ = true;
    emit(TouchPhase::Began, position);
}

void TouchStream::buttonUp(Point position) {
    if (!down_) return; // a release of a press that began outside the window
    down_ = false;
    emit(TouchPhase::Ended, position);
}

void TouchStream::motion(Point position, bool buttonHeld) {
    if (down_ && buttonHeld) {
        emit(TouchPhase::Moved, position);
    } else if (!down_ && !buttonHeld) {
        emit(TouchPhase::Hover, position);
    } else if (down_) {
        // The button was released where we could not see it: end the touch here.
        down_ = false;
        emit(TouchPhase::Ended, position);
    }
    // A button held that never went down inside the window is a drag from outside: no touch.
}

void TouchStream::cancel() {
    if (!down_) return;
    down_ = false;
    emit(TouchPhase::Ended, last_);
}

void TouchStream::endFrame(bool reportStationary) {
    if (down_ && !movedThisFrame_ && reportStationary && sink_) sink_(TouchPhase::Stationary, last_);
    movedThisFrame_ = false;
}

} // namespace platform
