#pragma once

// Turns the stage's one touch stream into touch events: a touch that begins is hit-tested
// from the top and captured by its target, which then receives every later phase of that
// touch (even outside its bounds) until it ends. Hover is hit-tested each time.

#include <memory>

#include "platform/display/Geometry.h"
#include "platform/display/Touch.h"

namespace platform {

class DisplayObject;
class Stage;

class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage) : stage_(stage) {}
    void inject(TouchPhase phase, Point position);
    // True between a Began and its Ended, whether or not an object took the touch.
    bool touchDown() const { return down_; }

private:
    void deliver(TouchPhase phase, Point position, const std::shared_ptr<DisplayObject>& target);

    Stage& stage_;
    std::weak_ptr<DisplayObject> captured_;
    bool down_ = false;
    Point last_;
};

} // namespace platform
