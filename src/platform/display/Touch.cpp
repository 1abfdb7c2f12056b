/*
 * Keeps a touch's positions in global coordinates and converts them anew on each request, so
 * handlers of different objects can each ask in their own space.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"

namespace platform {

TouchEvent::TouchEvent(TouchPhase phase, Point global, Point previousGlobal, std::shared_ptr<DisplayObject> target)
    : phase_(phase), global_(global), previous_(previousGlobal), target_(std::move(target)) {}

Point TouchEvent::location(const DisplayObject& space) const { return space.globalToLocal(global_); }

Point TouchEvent::previousLocation(const DisplayObject& space) const { return space.globalToLocal(previous_); }

} // namespace platform
