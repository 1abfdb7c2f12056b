#pragma once

// Turns mouse input into the one touch stream of the stage: the mouse is the finger. Button
// down begins a touch, motion with the button held moves it, button up ends it, and motion with
// no button down hovers. A finger that is down but did not move during a frame can report
// Stationary once at the end of that frame, for displays that follow held touches.
//
// Plain logic with no SDL: the shell feeds it what its event loop reads.

#include <functional>

#include "platform/display/Geometry.h"
#include "platform/display/Touch.h"

namespace platform {

class TouchStream {
public:
    using Sink = std::function<void(TouchPhase, Point)>;

    explicit TouchStream(Sink sink) : sink_(std::move(sink)) {}

    // The primary (left) button went down or up at a point in stage coordinates.
    void buttonDown(Point position);
    void buttonUp(Point position);
    // The pointer moved; `buttonHeld` says whether the primary button is down.
    void motion(Point position, bool buttonHeld);
    // The pointer left the window or the window lost focus: a touch under way ends where it
    // was last seen, so no object stays captured by a lift that will never arrive.
    void cancel();

    // Ends a frame: a touch that is down and had no event this frame reports Stationary when
    // `reportStationary` is set.
    void endFrame(bool reportStationary);

    bool isDown() const { return down_; }

private:
    void emit(TouchPhase phase, Point position);

    Sink sink_;
    bool down_ = false;
    bool movedThisFrame_ = false;
    Point last_;
};

} // namespace platform
