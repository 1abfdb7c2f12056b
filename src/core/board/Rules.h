#pragma once

#include "core/board/BoardModel.h"
#include "core/board/Direction.h"

namespace core {

// The same judged only through the walls, without the target's code.
inline bool wallLetsPass(const BoardModel& board, int fromRow, int fromCol, Direction d) {
    return board.wallOf(fromRow, fromCol, d).letsPass(d);
}

// The access rule: may a step go from the origin (fromRow, fromCol) into the target
// (row, col)? The target must be on the board with code "default" and a neighbour of the
// origin; the origin's wall slot toward the target must pass, be a bridge, or be an
// invisible slot that lets the step's direction pass. A slot is shared by the cells on
// both sides, so an invisible slot naming one direction is one-way, and a corner slot
// decides both diagonal steps through its corner. Inline: the refill, the chain input and
// the bot ask it for every step they try.
inline bool check_piece_for_access(const BoardModel& board, int row, int col, int fromRow, int fromCol) {
    if (!onBoard(row, col) || !onBoard(fromRow, fromCol)) return false;
    if (board.obstacles(row, col) != Obstacle::Default) return false;
    auto d = stepDirection(fromRow, fromCol, row, col);
    // Only neighbours are one step apart; any other pair has no slot between them.
    if (!d) return false;
    return wallLetsPass(board, fromRow, fromCol, *d);
}

} // namespace core
