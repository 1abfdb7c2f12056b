#pragma once

// Touch input: one touch stream (the mouse is the finger on desktop) and the event a display
// object's touch handlers receive. Events start at the hit object and bubble up to the stage.

#include <memory>

#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

enum class TouchPhase {
    Began,      // finger down
    Moved,      // finger moved while down
    Stationary, // finger down and still
    Ended,      // finger lifted
    Hover,      // pointer over an object with no finger down (desktop mouse)
};

class TouchEvent {
public:
    TouchEvent(TouchPhase phase, Point global, Point previousGlobal, std::shared_ptr<DisplayObject> target);

    TouchPhase phase() const { return phase_; }
    Point globalPosition() const { return global_; }
    // The position before this event (equal to globalPosition for Began and Hover).
    Point previousGlobalPosition() const { return previous_; }
    // The position in the space of any display object.
    Point location(const DisplayObject& space) const;
    Point previousLocation(const DisplayObject& space) const;

    // The object on which the touch began (or, for Hover, the one under the pointer).
    const std::shared_ptr<DisplayObject>& target() const { return target_; }
    // The object whose handler runs now, while the event bubbles.
    DisplayObject* currentTarget() const { return currentTarget_; }
    // Ends bubbling after the current object's handlers.
    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

    void setCurrentTarget(DisplayObject* object) { currentTarget_ = object; }

private:
    TouchPhase phase_;
    Point global_;
    Point previous_;
    std::shared_ptr<DisplayObject> target_;
    DisplayObject* currentTarget_ = nullptr;
    bool stopped_ = false;
};

} // namespace platform
