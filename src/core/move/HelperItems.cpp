/*
 * Makes the board changes behind the helper's special items and shots: placing a balloon or paint,
 * repainting around a paint, flying a balloon and hitting blockers. Choices are drawn from the
 * AdvancedRandom passed in, so the number and order of draws are part of the result, while the
 * repaint draws nothing and follows a fixed order. The balloon's path is only computed here, with
 * the board left unchanged; the other functions alter the board directly.
 */
#include "core/move/HelperItems.h"

#include "core/board/BoardModel.h"
#include "core/board/MechanicsUtils.h"
#include "core/board/Random.h"
#include "core/board/Rules.h"
#include "core/board/TestManager.h"
#include "core/move/Damage.h"

#include <algorithm>
#include <array>

namespace core {

std::optional<Cell> createModifiedItem(BoardModel& board, ItemKind type, AdvancedRandom& random) {
    auto color = ColorId(random.randomIntegerInArange(COLOR_COUNT, 1));
    std::vector<Cell> cells = TestManager::getActiveItemsByColor(board, color, type, random);
    if (cells.empty()) return std::nullopt;
    Cell cell = cells[std::size_t(random.randomIntegerInArange(int(cells.size()) - 1, 0))];
    // The colour is read before the replacement, while the old piece is still in the cell.
    ColorId own = board.pieces(cell.row, cell.col).itemColor();
    if (type == ItemKind::Balloon)
        board.makeBalloon(cell.row, cell.col, own, random);
    else
        board.replaceItem(cell.row, cell.col, type, own);
    return cell;
}

// Spends `power` on the paint's own neighbours first and moves outwards only with what is left.
// With 8 eligible neighbours and power 10, the last 2 repaints are sought around the cell above
// the paint.
void raccoonMechanic(BoardModel& board, int row, int col, int power) {
    // Neighbours in the order up, down, right, left, up left, down right, down left, up right.
    static constexpr std::array<Cell, 8> kAround{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}}};
    // Around the paint, then the cells above, below, left and right of it.
    static constexpr std::array<Cell, 5> kCentres{{{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    Item& paint = board.itemAt(row, col);
    ColorId color = paint.itemColor();
    int count = power;
    for (Cell centre : kCentres) {
        int cr = row + centre.row, cc = col + centre.col;
        if (!onBoard(cr, cc)) continue;
        for (Cell step : kAround) {
            if (count <= 0) return;
            int r = cr + step.row, c = cc + step.col;
            // The paint's own cell turns up as a neighbour of the other centres and must be
            // skipped.
            if (!onBoard(r, c) || (r == row && c == col)) continue;
            const Item& item = board.pieces(r, c);
            // Neighbourhoods overlap, but a repainted piece now has the paint's colour, so this
            // test also stops it from being counted twice.
            if (!item.isPlainPiece() || item.isDead() || item.itemColor() == color) continue;
            // The old colour has to be recorded before recolor overwrites it, or an undo would
            // have nothing to restore.
            board.itemAt(row, col).paintedPieces().push_back({r, c, item.itemColor()});
            board.recolor(r, c, color);
            --count;
        }
    }
}

std::vector<BalloonStep> balloon_path(const BoardModel& board, Cell start, Direction direction, int power,
                                      AdvancedRandom& random) {
    std::vector<BalloonStep> path;
    // A negative power gives an empty path, and 100 is cut to 64.
    power = std::clamp(power, 0, MAX_BALLOON_STEPS);
    path.reserve(std::size_t(power));
    Cell at = start;
    for (int i = 0; i < power; ++i) {
        Cell next{at.row + rowStep(direction), at.col + colStep(direction)};
        if (!check_piece_for_access(board, next.row, next.col, at.row, at.col)) {
            auto ways = MechanicsUtils::searchForAnotherWay(board, at.row, at.col, direction);
            if (ways.empty()) {
                next = at; // nowhere to go: the balloon waits out its steps
            } else {
                // The drawn direction replaces the old one for the following steps too, not just
                // for this one.
                direction = ways[std::size_t(random.randomIntegerInArange(int(ways.size()) - 1, 0))].way;
                next = {at.row + rowStep(direction), at.col + colStep(direction)};
            }
        }
        at = next;
        path.push_back({at.row, at.col, board.pieces(at.row, at.col).itemColorName(), direction});
    }
    return path;
}

bool turtleMechanic(BoardModel& board, int power, AdvancedRandom& random, std::vector<BlockerHit>& shots) {
    std::vector<Cell> targets = MechanicsUtils::countBlockers(board);
    for (int shot = 0; shot < power; ++shot) {
        // True needs a shot left over: 3 targets with power 3 return false, with power 4 true.
        if (targets.empty()) return true;
        auto pick = std::size_t(random.randomIntegerInArange(int(targets.size()) - 1, 0));
        Cell cell = targets[pick];
        // Removing the target keeps a volley from hitting the same cell twice.
        targets.erase(targets.begin() + std::ptrdiff_t(pick));
        blockerDestroyerForOther(board, cell);
        shots.push_back(breakBlocker(board, cell));
    }
    return false;
}

} // namespace core
