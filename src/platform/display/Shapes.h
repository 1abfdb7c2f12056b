#pragma once

// Outlines for polygon masks: rounded rectangles and circles as point lists in local space.

#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

// A width x height rectangle at the origin with quarter-circle corners of `radius` (clamped to
// half the shorter side; 0 or less gives square corners), each corner drawn with `segments`
// straight pieces. Clockwise on screen, convex.
std::vector<Point> roundedRectangle(float width, float height, float radius, int segments = 8);
// A circle about (centerX, centerY) as a regular polygon of `segments` sides (at least 3).
std::vector<Point> circle(float centerX, float centerY, float radius, int segments = 32);

} // namespace platform
