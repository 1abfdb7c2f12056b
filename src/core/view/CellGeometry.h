#pragma once

// Points on the border of a cell and the turn of a picture standing there, counted from the
// cell's top-left corner: the middle of a side or the corner itself. Chain links, wall
// pictures and track connectors all stand on these points.

#include "core/board/Cell.h"
#include "core/board/Direction.h"
#include "platform/display/Geometry.h"

namespace core::view {

inline constexpr float CELL = float(PIECE_QUAD);
inline constexpr float HALF_CELL = CELL / 2;

// The side middle or corner of a cell named by a direction.
platform::Point borderPoint(Direction d);
// The turn of a link or connector there: up and down 0, left 270, right 90, the corners
// 315, 45, 225 and 135 degrees.
float borderRotation(Direction d);
// The turn toward a direction, clockwise from up: up 0, up right 45, ... up left 315.
float headingRotation(Direction d);

} // namespace core::view
