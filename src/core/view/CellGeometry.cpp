/*
 * Maps each of the eight directions to a point on the cell's border and to an angle in degrees.
 * The functions keep no state, and y grows downward, so Down lies at y = CELL.
 */
#include "core/view/CellGeometry.h"

namespace core::view {

platform::Point borderPoint(Direction d) {
    switch (d) {
    case Direction::Up: return {HALF_CELL, 0};
    case Direction::Down: return {HALF_CELL, CELL};
    case Direction::Left: return {0, HALF_CELL};
    case Direction::Right: return {CELL, HALF_CELL};
    case Direction::UpLeft: return {0, 0};
    case Direction::UpRight: return {CELL, 0};
    case Direction::DownLeft: return {0, CELL};
    case Direction::DownRight: return {CELL, CELL};
    }
    return {0, 0};
}

// Down gives 0 here, the same as Up, because this is the turn of a picture on the border;
// headingRotation gives 180 for Down and agrees on the other seven.
float borderRotation(Direction d) {
    switch (d) {
    case Direction::Up:
    case Direction::Down: return 0;
    case Direction::Left: return 270;
    case Direction::Right: return 90;
    case Direction::UpLeft: return 315;
    case Direction::UpRight: return 45;
    case Direction::DownLeft: return 225;
    case Direction::DownRight: return 135;
    }
    return 0;
}

float headingRotation(Direction d) {
    switch (d) {
    case Direction::Up: return 0;
    case Direction::UpRight: return 45;
    case Direction::Right: return 90;
    case Direction::DownRight: return 135;
    case Direction::Down: return 180;
    case Direction::DownLeft: return 225;
    case Direction::Left: return 270;
    case Direction::UpLeft: return 315;
    }
    return 0;
}

} // namespace core::view
