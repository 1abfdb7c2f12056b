#pragma once

#include "core/board/Cell.h"
#include "core/board/Colors.h"
#include "core/board/Direction.h"

#include <optional>
#include <vector>

namespace core {

class BoardModel;

// An open step out of a cell.
struct OpenWay {
    Direction way;
    int d_row = 0;
    int d_col = 0;
};

// Board queries used by the refill and the helpers.
struct MechanicsUtils {
    // The least present colour on the board; ties go to blue, green, red, yellow, purple.
    static ColorId findMinimalAmountOfPiecesByColor(const BoardModel& board);
    // Every cell whose blocker is present, row-major.
    static std::vector<Cell> countBlockers(const BoardModel& board);
    // The directions, other than `from`, in which a step from (row, col) is open, tested
    // in the order up, up left, up right, right, left, down, down left, down right.
    static std::vector<OpenWay> searchForAnotherWay(const BoardModel& board, int row, int col,
                                                    std::optional<Direction> from);
};

} // namespace core
