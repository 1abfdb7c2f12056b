/*
 * Sweeps the board once from the top row down, marking each cell that pieces can still get into,
 * and gathers the open cells left unmarked. The sweep skips cells that are closed for good and
 * asks for each step from the row above whether the wall on it can open. The resulting list keeps
 * row order and can be turned into report text.
 */
#include "RefillReach.h"

#include "core/board/BoardModel.h"

#include <array>

namespace levelbot {

using namespace core;

namespace {

bool isTrackCell(const BoardModel& board, int row, int col) {
    for (const TrackCell& cell : board.transporter_tiles)
        if (cell.row == row && cell.col == col) return true;
    return false;
}

// Closed for the whole level: a hole, or a locked cell with no blocker to break (a dead
// piece). A locked track cell opens when a boat comes by.
bool closedForGood(const BoardModel& board, int row, int col) {
    if (board.tiles(row, col).itemState == TileState::Dead) return true;
    return board.obstacles(row, col) == Obstacle::Blocker && !board.blockers(row, col).blocker &&
           !isTrackCell(board, row, col);
}

// The passable flag wins over the wall's kind, so even an Eternal wall with it set lets pieces by.
// An Invisible wall depends on the direction asked about.
bool wallMayOpen(const BoardModel& board, int row, int col, Direction d) {
    const Wall& slot = board.wallOf(row, col, d);
    if (slot._pass) return true;
    switch (slot._type) {
    case WallKind::Eternal: return false;
    case WallKind::Invisible: return slot._passage.lets(d);
    default: return true;
    }
}

} // namespace

std::vector<Cell> neverRefilledCells(const BoardModel& board) {
    std::array<bool, CELL_COUNT> reached{};
    std::vector<Cell> cells;
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col) {
            // A closed cell keeps its false mark, so it feeds nothing below it, and it is not
            // reported either.
            if (closedForGood(board, row, col)) continue;
            bool refilled = row == 0;
            const std::pair<int, Direction> steps[3] = {
                {col, Direction::Up}, {col - 1, Direction::UpLeft}, {col + 1, Direction::UpRight}};
            // Cell (3,4) looks at (2,4), (2,3) and (2,5), whose marks are final because rows run
            // downwards. onBoard must come before the lookup, since column 0 asks for column -1.
            for (auto [above, d] : steps)
                if (!refilled && onBoard(row - 1, above) && reached[std::size_t(cellIndex(row - 1, above))] &&
                    wallMayOpen(board, row, col, d))
                    refilled = true;
            reached[std::size_t(cellIndex(row, col))] = refilled;
            if (!refilled) cells.push_back({row, col});
        }
    return cells;
}

std::string cellList(const std::vector<Cell>& cells) {
    std::string text;
    for (Cell c : cells) {
        if (!text.empty()) text += ' ';
        text += "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
    }
    return text;
}

} // namespace levelbot
