#pragma once

#include "core/board/Cell.h"
#include "core/board/Colors.h"

#include <cstdint>
#include <vector>

namespace core {

class BoardModel;

// The first move in row-major order, of `color` or of any colour for NO_COLOR. A move
// through a cell: the cell is the middle of a chain of three that a finger can draw, with
// two different same-coloured neighbours n1 and n2 and the steps n1 -> cell and
// cell -> n2 both allowed by the access rule. Testing the real steps (and not only the
// steps outward from the cell) keeps one-way invisible walls from reporting a move no
// drag can make. The cell itself needs code "default" and a colour.
// With `cells` given, it receives the cell and then every same-coloured neighbour that a
// step to or from the cell reaches, in the order up, up right, up left, down, down right,
// down left, right, left.
bool findMove(const BoardModel& board, ColorId color, std::vector<Cell>* cells);

// A set of colour ids 1 to 5: bit c for colour c.
using ColorSet = std::uint8_t;
constexpr ColorSet colorBit(ColorId color) { return ColorSet(1u << color); }

// Which of the `wanted` colours have a move: `findMove` of each, answered by one read of
// the board.
ColorSet colorsWithMove(const BoardModel& board, ColorSet wanted);

} // namespace core
