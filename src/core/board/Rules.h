#pragma once

#include "core/board/Direction.h"

namespace core {

class BoardModel;

// The access rule: may a step go from the origin (fromRow, fromCol) into the target
// (row, col)? The target must be on the board with code "default" and a neighbour of the
// origin; the origin's wall slot toward the target must pass, be a bridge, or be an
// invisible slot that lets the step's direction pass. A slot is shared by the cells on
// both sides, so an invisible slot naming one direction is one-way, and a corner slot
// decides both diagonal steps through its corner.
bool check_piece_for_access(const BoardModel& board, int row, int col, int fromRow, int fromCol);

// The same judged only through the walls, without the target's code.
bool wallLetsPass(const BoardModel& board, int fromRow, int fromCol, Direction d);

} // namespace core
