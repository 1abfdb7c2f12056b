#pragma once
// A strip of frames of one timeline, drawn from its baked parts, to check an animation by eye.
#include "bake/Image.h"
#include "bake/TimelineBundle.h"

namespace bake {

// Every `step`-th frame of every timeline, side by side on the game's blue; one row per timeline.
Image drawPreview(const BakedTimeline& timeline, int step);

}  // namespace bake
