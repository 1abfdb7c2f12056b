#include "platform/display/TouchProcessor.h"

#include "platform/display/Stage.h"

namespace platform {

void TouchProcessor::deliver(TouchPhase phase, Point position, const std::shared_ptr<DisplayObject>& target) {
    if (!target) return;
    TouchEvent event(phase, position, last_, target);
    target->dispatchTouch(event);
}

void TouchProcessor::inject(TouchPhase phase, Point position) {
    switch (phase) {
    case TouchPhase::Began: {
        // A lost lift (say, the button released outside the window) must not leave the old
        // target captured for ever: end that touch where it was last seen.
        if (down_) inject(TouchPhase::Ended, last_);
        down_ = true;
        last_ = position;
        auto target = stage_.hitTest(stage_.globalToLocal(position));
        captured_ = target;
        deliver(TouchPhase::Began, position, target);
        break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!down_) break; // a move with no finger down is the shell's Hover, not a touch
        deliver(phase, position, captured_.lock());
        last_ = position;
        break;
    case TouchPhase::Ended: {
        if (!down_) break;
        down_ = false;
        auto target = captured_.lock();
        captured_.reset();
        deliver(TouchPhase::Ended, position, target);
        last_ = position;
        break;
    }
    case TouchPhase::Hover:
        if (down_) break;
        last_ = position;
        deliver(TouchPhase::Hover, position, stage_.hitTest(stage_.globalToLocal(position)));
        break;
    }
}

} // namespace platform
