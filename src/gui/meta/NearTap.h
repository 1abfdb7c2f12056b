#pragma once

// The shop's own tap: a touch that begins and ends on the object less than 10 units apart on
// both axes (in the object's parent's space, so a scrolled list keeps a tap's ends together), and
// less than 15 apart in stage coordinates, so a drag that scrolled the list buys nothing.

#include <functional>

#include "platform/display/DisplayObject.h"

namespace gui {

void onNearTap(platform::DisplayObject& object, std::function<void()> tap);

} // namespace gui
