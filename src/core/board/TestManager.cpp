/*
 * Scans the board cell by cell to list or count cells that meet a condition. Listing goes by the
 * obstacle code while counting goes by the item's state, so the two need not agree. The colour
 * search repeats one scan with a new colour until cells turn up or no colour is left.
 */
#include "core/board/TestManager.h"

#include "core/board/BoardModel.h"

#include <array>

namespace core {
namespace {

void collect(const BoardModel& board, ColorId color, ItemKind type, std::vector<Cell>& out) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        const Item& item = board.pieces(c.row, c.col);
        if (board.obstacles(c.row, c.col) == Obstacle::Default && item.itemColor() == color &&
            item.itemType() != type)
            out.push_back(c);
    }
}

} // namespace

std::vector<Cell> TestManager::active_pieces(const BoardModel& board) {
    std::vector<Cell> cells;
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        if (board.obstacles(c.row, c.col) == Obstacle::Default) cells.push_back(c);
    }
    return cells;
}

int TestManager::count_amount_of_active_pieces(const BoardModel& board) {
    int count = 0;
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        if (board.pieces(c.row, c.col).itemState() == ItemState::Default) ++count;
    }
    return count;
}

std::vector<Cell> TestManager::getActiveItemsByColor(const BoardModel& board, ColorId color, ItemKind type,
                                                     AdvancedRandom& random) {
    std::vector<Cell> cells;
    std::array<ColorId, COLOR_COUNT> untried{1, 2, 3, 4, 5};
    int left = COLOR_COUNT;
    auto drop = [&](ColorId c) {
        for (int i = 0; i < left; ++i)
            if (untried[std::size_t(i)] == c) {
                // The last untried colour fills the gap, so the first `left` entries stay the
                // untried ones: dropping 2 from 1 2 3 4 5 leaves 1 5 3 4.
                untried[std::size_t(i)] = untried[std::size_t(left - 1)];
                --left;
                return;
            }
    };
    while (true) {
        collect(board, color, type, cells);
        drop(color);
        // Tested before the draw, so `left - 1` cannot go negative and a first colour that yields
        // cells uses up no random number.
        if (!cells.empty() || left == 0) return cells;
        color = untried[std::size_t(random.randomIntegerInArange(left - 1, 0))];
    }
}

} // namespace core
