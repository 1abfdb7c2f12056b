/*
 * Answers read-only questions about a board: the scarcest colour, the cells holding a blocker, and
 * the neighbours that a step can enter.
 */
#include "core/board/MechanicsUtils.h"

#include "core/board/BoardModel.h"
#include "core/board/Rules.h"

#include <array>

namespace core {

ColorId MechanicsUtils::findMinimalAmountOfPiecesByColor(const BoardModel& board) {
    ColorId best = 1;
    // The strict comparison keeps the lower id on a tie: counts of 4, 2, 2, 5, 3 for ids 1 to 5
    // give 2. A colour with no pieces counts too, and wins.
    for (ColorId color = 2; color <= COLOR_COUNT; ++color)
        if (board.piecesOnField(color) < board.piecesOnField(best)) best = color;
    return best;
}

std::vector<Cell> MechanicsUtils::countBlockers(const BoardModel& board) {
    std::vector<Cell> cells;
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        if (board.blockers(c.row, c.col).blocker) cells.push_back(c);
    }
    return cells;
}

std::vector<OpenWay> MechanicsUtils::searchForAnotherWay(const BoardModel& board, int row, int col,
                                                        std::optional<Direction> from) {
    static constexpr std::array<Direction, 8> kOrder{Direction::Up,    Direction::UpLeft,   Direction::UpRight,
                                                     Direction::Right, Direction::Left,     Direction::Down,
                                                     Direction::DownLeft, Direction::DownRight};
    std::vector<OpenWay> ways;
    for (Direction d : kOrder) {
        if (from && *from == d) continue;
        int r = row + rowStep(d), c = col + colStep(d);
        // The access rule refuses cells off the board, so r and c need no bounds check at an edge.
        if (!check_piece_for_access(board, r, c, row, col)) continue;
        ways.push_back({d, rowStep(d), colStep(d)});
    }
    return ways;
}

} // namespace core
