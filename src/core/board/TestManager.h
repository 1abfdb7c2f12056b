#pragma once

#include "core/board/Cell.h"
#include "core/board/Colors.h"
#include "core/board/Item.h"

#include <vector>

namespace core {

class AdvancedRandom;
class BoardModel;

// Lists of cells that the appearance and shuffle animations and the helpers' items need.
struct TestManager {
    // Every cell whose obstacle code is "default", row-major.
    static std::vector<Cell> active_pieces(const BoardModel& board);
    // The number of cells whose item's state is "default".
    static int count_amount_of_active_pieces(const BoardModel& board);
    // Cells with code "default" whose item has `color` and is not of kind `type`,
    // row-major; when there is none, other colours are tried in random order until one
    // yields cells or all five have been tried.
    static std::vector<Cell> getActiveItemsByColor(const BoardModel& board, ColorId color, ItemKind type,
                                                   AdvancedRandom& random);
};

} // namespace core
