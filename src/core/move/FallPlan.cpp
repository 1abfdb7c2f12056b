#include "core/move/FallPlan.h"

#include "core/board/BoardModel.h"

#include <algorithm>

namespace core {

void planFall(BoardModel& board, FallStep& out) {
    out.steps.clear();
    out.duration = 0;
    double rowDelay = 0;
    for (int row = GRID_ROWS - 1; row >= 0; --row) {
        bool moved = false;
        for (int col = GRID_COLS - 1; col >= 0; --col) {
            Item& item = board.itemAt(row, col);
            if (item.animationCoordinates.empty()) continue;
            moved = true;
            double running = item.animationDelay;
            bool first = true;
            for (Cell step : item.animationCoordinates) {
                out.steps.push_back({item.id, step, running + rowDelay, first && item.fallsFromAbove});
                running += VELOCITY;
                first = false;
            }
            out.duration = std::max(out.duration, running + rowDelay);
            item.animationCoordinates.clear();
            item.animationDelay = 0;
            item.fallsFromAbove = false;
        }
        if (moved) rowDelay += VELOCITY;
    }
}

} // namespace core
