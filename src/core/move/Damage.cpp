/*
 * Applies damage to walls and blockers in two steps: a hit lowers the counter and may mark the
 * blocker breakable, then `breakBlocker` resolves it and reports the outcome. Chains enter through
 * `blocker_destroyer_for_swipe`, which hits the neighbours of a taken cell and tests ice against
 * the chain's colour; boosters enter through `blocker_destroyer`, which hits the cell itself
 * without that test. Broken walls and chain hits are appended to the caller's lists, so results of
 * several cells can gather there.
 */
#include "core/move/Damage.h"

#include "core/board/BoardModel.h"
#include "core/board/Wall.h"

#include <algorithm>
#include <array>

namespace core {
namespace {

constexpr std::array<Direction, DIRECTION_COUNT> kAllSlots{Direction::UpLeft, Direction::Up,       Direction::UpRight,
                                                          Direction::Left,   Direction::Right,    Direction::DownLeft,
                                                          Direction::Down,   Direction::DownRight};
constexpr std::array<Cell, 4> kOrthogonal{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}}; // up, right, down, left

// The hit itself: one layer less, and breakable at 0 unless it is ice of another colour
// or a spoiled cell. A breakable blocker's cell opens at once.
void hitBlocker(BoardModel& board, Cell cell, ColorId chainColor) {
    Blocker& blocker = board.blockerAt(cell.row, cell.col);
    blocker.blocker_counter = std::max(blocker.blocker_counter - 1, 0);
    if (blocker.blocker_counter != 0 || blocker.type == BlockerKind::Default) return;
    if (blocker.type == BlockerKind::Spoiled) return;
    // Ice of another colour stays at counter 0, where the clamp holds it, so a later chain of its
    // own colour breaks it with one hit.
    if (blocker.type == BlockerKind::Frozen && board.pieces(cell.row, cell.col).itemColor() != chainColor) return;
    blocker.can_be_destroyed = true;
    board.setObstacle(cell.row, cell.col, Obstacle::Default);
}

bool breakWalls(BoardModel& board, Cell cell, bool now, std::vector<WallBreak>& walls) {
    // The board's bit mask tells at once whether this cell has temporary walls, which spares most
    // of the slot lookups.
    if (!(board.temporaryWallCells() & cellBit(cell.row, cell.col))) return false;
    bool broke = false;
    for (Direction d : kAllSlots) {
        int slot = WallLattice::get_walls_position(cell.row, cell.col, d);
        // Keeps the index passed to `wallAt` inside the lattice for directions that give no valid
        // slot.
        if (slot < 0 || slot >= WallLattice::SLOT_COUNT) continue;
        if (board.wallAt(slot).check_on_destroy(now)) {
            walls.push_back({slot, cell});
            broke = true;
        }
    }
    return broke;
}

} // namespace

BlockerHit breakBlocker(BoardModel& board, Cell cell) {
    Blocker& blocker = board.blockerAt(cell.row, cell.col);
    // The type and counter are copied before `destroy_blocker` runs, so the report shows the
    // blocker as the hit left it, not as the break leaves it.
    BlockerHit hit{cell, blocker.type, blocker.blocker_counter, BlockerOutcome::Wobbled};
    hit.outcome = blocker.destroy_blocker();
    return hit;
}

bool blocker_destroyer_for_swipe(BoardModel& board, const DamageRules& rules, Cell cell, ColorId chainColor,
                                 std::vector<BlockerHit>& hits, std::vector<WallBreak>& walls) {
    bool wallBroke = rules.walls && breakWalls(board, cell, true, walls);
    if (!rules.blockers) return wallBroke;
    // Two calls for cells that touch the same blocker hit it twice: a box with counter 2 goes to
    // 1, then to 0 and becomes breakable. The hits are listed in the order up, right, down, left.
    for (Cell step : kOrthogonal) {
        Cell next{cell.row + step.row, cell.col + step.col};
        if (!onBoard(next.row, next.col) || !board.blockers(next.row, next.col).blocker) continue;
        hitBlocker(board, next, chainColor);
        hits.push_back(breakBlocker(board, next));
    }
    return wallBroke;
}

void blockerDestroyerForOther(BoardModel& board, Cell cell, bool destroy) {
    Blocker& blocker = board.blockerAt(cell.row, cell.col);
    blocker.blocker_counter = std::max(blocker.blocker_counter - 1, 0);
    // The counter has already dropped, but a spoiled cell stops here even when `destroy` is set.
    if (blocker.type == BlockerKind::Default || blocker.type == BlockerKind::Spoiled) return;
    // With `destroy`, a blocker at 3 drops to 2 and still becomes breakable.
    if (blocker.blocker_counter != 0 && !destroy) return;
    blocker.can_be_destroyed = true;
    board.setObstacle(cell.row, cell.col, Obstacle::Default);
}

std::optional<BlockerHit> blocker_destroyer(BoardModel& board, const DamageRules& rules, Cell cell, bool destroy,
                                            std::vector<WallBreak>& walls) {
    // A booster's walls break as its animation reaches them; the engine has no animation
    // to wait for, so they break with the hit.
    if (rules.walls) breakWalls(board, cell, true, walls);
    if (!rules.blockers || !board.blockers(cell.row, cell.col).blocker) return std::nullopt;
    // Must come before `breakBlocker`, since it sets the flag that makes the blocker breakable. A
    // blocker with layers left is still returned as a hit.
    blockerDestroyerForOther(board, cell, destroy);
    return breakBlocker(board, cell);
}

} // namespace core
