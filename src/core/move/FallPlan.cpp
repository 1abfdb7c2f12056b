#include "core/move/FallPlan.h"

#include "core/board/BoardModel.h"

#include <algorithm>
#include <bit>

namespace core {

void planFall(BoardModel& board, FallStep& out) {
    out.steps.clear();
    out.duration = 0;
    double rowDelay = 0;
    int rowBelow = -1; // the row of the last moving item laid out, if any
    // Only the cells with steps, from the last cell back: rows from the bottom up, each row
    // from right to left.
    for (CellMask left = board.fallingCells(); left != 0;) {
        const int index = CELL_COUNT - 1 - std::countl_zero(left);
        left &= ~(CellMask(1) << index);
        const Cell cell = cellAt(index);
        if (rowBelow >= 0 && cell.row != rowBelow) rowDelay += VELOCITY;
        rowBelow = cell.row;
        const Item& item = board.pieces(cell.row, cell.col);
        double running = item.animationDelay;
        bool first = true;
        for (Cell step : item.animationCoordinates) {
            out.steps.push_back({item.id, step, running + rowDelay, first && item.fallsFromAbove});
            running += VELOCITY;
            first = false;
        }
        out.duration = std::max(out.duration, running + rowDelay);
    }
    board.clearFalls();
}

} // namespace core
