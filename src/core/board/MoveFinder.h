#pragma once

#include "core/board/Cell.h"
#include "core/board/Colors.h"

#include <vector>

namespace core {

class BoardModel;

// Whether cell (row, col) is the middle of a chain of three that a finger can draw:
// two different same-coloured neighbours n1 and n2 with the steps n1 -> cell and
// cell -> n2 both allowed by the access rule. Testing the real steps (and not only the
// steps outward from the cell) keeps one-way invisible walls from reporting a move no
// drag can make. The cell itself needs code "default" and a colour; with `color` given,
// it must hold that colour.
// With `cells` given, it receives the cell and then every same-coloured neighbour that a
// step to or from the cell reaches, in the order up, up right, up left, down, down right,
// down left, right, left.
bool moveThrough(const BoardModel& board, int row, int col, ColorId color, std::vector<Cell>* cells);

// The first move in row-major order; `cells` as above.
bool findMove(const BoardModel& board, ColorId color, std::vector<Cell>* cells);

} // namespace core
