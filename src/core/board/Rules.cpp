/*
 * Decides whether a one-cell step is allowed, first by the target's code and then by the wall slot
 * between the two cells.
 */
#include "core/board/Rules.h"

#include "core/board/BoardModel.h"

namespace core {

bool wallLetsPass(const BoardModel& board, int fromRow, int fromCol, Direction d) {
    const Wall& slot = board.wallOf(fromRow, fromCol, d);
    // The pass flag outranks the type: even an Eternal slot is open while it is set.
    if (slot._pass) return true;
    switch (slot._type) {
    case WallKind::Bridge: return true;
    // Here the direction matters, so a slot can admit a step and refuse its reverse.
    case WallKind::Invisible: return slot._passage.lets(d);
    case WallKind::Temporary:
    case WallKind::Eternal: return false;
    case WallKind::Default: return true;
    }
    return true;
}

bool check_piece_for_access(const BoardModel& board, int row, int col, int fromRow, int fromCol) {
    if (!onBoard(row, col) || !onBoard(fromRow, fromCol)) return false;
    if (board.obstacles(row, col) != Obstacle::Default) return false;
    auto d = stepDirection(fromRow, fromCol, row, col);
    // Only neighbours are one step apart; any other pair has no slot between them.
    if (!d) return false;
    return wallLetsPass(board, fromRow, fromCol, *d);
}

} // namespace core
