// Gravity and refill: holes rise through the board, the items above them falling one
// cell at a time, and each hole that reaches the top becomes a new piece.
#include "core/board/BoardModel.h"

#include "core/board/ItemUpdater.h"
#include "core/board/Rules.h"

#include <bit>

namespace core {

void BoardModel::swapPieces(int row, int col, int nr, int pc) {
    swapItems({row, col}, {nr, pc});
    // The item from above now stands in the hole's former cell and falls to it.
    addFallStep(row, col, {row, col});
    setObstacle(row, col, Obstacle::Default);
}

void BoardModel::addFallStep(int row, int col, Cell step) {
    itemAt(row, col).animationCoordinates.push_back(step);
    falling_ |= cellBit(row, col);
}

void BoardModel::clearFalls() {
    for (CellMask left = falling_; left != 0; left &= left - 1)
        items_[std::size_t(std::countr_zero(left))].clearFall();
    falling_ = 0;
}

bool BoardModel::tryRaise(Cell& hole) {
    // Straight up first, then up-left, then up-right.
    const int cols[3] = {hole.col, hole.col - 1, hole.col + 1};
    for (int col : cols) {
        int row = hole.row - 1;
        if (!check_piece_for_access(*this, row, col, hole.row, hole.col)) continue;
        swapPieces(hole.row, hole.col, row, col);
        hole = {row, col};
        return true;
    }
    return false;
}

void BoardModel::rebuildPiece(std::span<const Cell> holes, ItemUpdater& updater, AdvancedRandom& random) {
    for (std::size_t i = 0; i < holes.size(); ++i) {
        Cell hole = holes[i];
        while (hole.row > 0 && tryRaise(hole)) {
        }
        if (hole.row == 0) {
            updater.update(*this, 0, hole.col, int(i), random);
            addFallStep(0, hole.col, {0, hole.col});
            itemAt(0, hole.col).fallsFromAbove = true;
            continue;
        }
        // Stuck: nothing can fall into it until the next move's refill.
        pinItem(hole.row, hole.col);
        blockedPieces.push_back(pieces(hole.row, hole.col).id);
        setObstacle(hole.row, hole.col, Obstacle::Blocker);
    }
}

} // namespace core
