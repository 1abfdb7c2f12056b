/*
 * Checks a board after a move against facts that must hold between moves, and describes the first
 * one that fails. The constructor records which item lies under each covering blocker, so it has
 * to run on the set-up board before any chain is played. A check then goes from whole-board counts
 * to single cells, then to the holes in blockedPieces, and last to the river if the level has one.
 * An empty result means no rule was found broken.
 */
#include "BoardInvariants.h"

#include "core/board/BoardModel.h"

#include <algorithm>

namespace levelbot {

using namespace core;

namespace {

std::string at(int row, int col) { return "(" + std::to_string(row) + "," + std::to_string(col) + ")"; }

// These kinds sit on top of a piece that must stay the same and cannot be chained while the
// blocker is there.
bool covers(BlockerKind kind) {
    return kind == BlockerKind::Box || kind == BlockerKind::Frozen || kind == BlockerKind::Nailed;
}

} // namespace

BoardInvariants::BoardInvariants(const LevelBlueprint& level, const BoardModel& board) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        // Cells without a covering blocker keep the default id; checkCell reads an entry only
        // where a covering blocker is present.
        if (covers(board.blockers(c.row, c.col).type)) coveredItem_[std::size_t(i)] = board.pieces(c.row, c.col).id;
    }
    river_ = level.river_mechanics;
    // A single entry with neither boat nor riverState makes this false, which turns off the
    // live-piece test in checkRiver for the whole level.
    boatlessIsOpenWater_ = std::all_of(level.transporter.begin(), level.transporter.end(),
                                       [](const TransporterEntry& e) { return e.boat || e.riverState; });
}

std::optional<std::string> BoardInvariants::checkCell(const BoardModel& board, int row, int col) const {
    const Item& item = board.pieces(row, col);
    const Obstacle code = board.obstacles(row, col);
    // Row, column and flat index are stored separately in the item, so a piece moved without
    // updating all three is caught here.
    if (item.itemRow != row || item.itemCol != col || item.itemPosition != cellIndex(row, col))
        return "the item at " + at(row, col) + " is numbered for another cell";
    if (board.hasTemporaryWall(row, col) && !(board.temporaryWallCells() & cellBit(row, col)))
        return "the temporary wall beside " + at(row, col) + " is not in the wall mask";
    // Mask and code must agree both ways: an open cell without its bit fails, and so does a bit on
    // a closed cell.
    if ((code == Obstacle::Default) != bool(board.openCells() & cellBit(row, col)))
        return "the open-cell mask is wrong at " + at(row, col);
    if (item.isSelected() != bool(board.selectedCells() & cellBit(row, col)))
        return "the selection mask is wrong at " + at(row, col);
    // Equality is the failure here: no steps left with the bit set, or steps left with the bit
    // clear.
    if (item.animationCoordinates.empty() == bool(board.fallingCells() & cellBit(row, col)))
        return "the fall mask is wrong at " + at(row, col);
    // A dead tile needs all three: a dead item, the Blocker code and no blocker on it.
    if (board.tiles(row, col).itemState == TileState::Dead &&
        (!item.isDead() || code != Obstacle::Blocker || board.blockers(row, col).blocker))
        return "the hole at " + at(row, col) + " holds something";
    if (code == Obstacle::Default && (item.isDead() || !item.visible))
        return "the open cell " + at(row, col) + " holds no live piece";
    const Blocker& blocker = board.blockers(row, col);
    if (covers(blocker.type)) {
        if (code != Obstacle::Blocker) return "the blocker at " + at(row, col) + " lets its piece be chained";
        // Compared by id, so another piece of the same colour under the blocker still counts as a
        // break.
        if (coveredItem_[std::size_t(cellIndex(row, col))] != item.id)
            return "the blocker at " + at(row, col) + " no longer covers the piece it was set on";
    }
    return std::nullopt;
}

std::optional<std::string> BoardInvariants::checkRiver(const BoardModel& board) const {
    const auto& track = board.transporter_tiles;
    // Boats and track cells are paired by index, so the sizes must match before the loop reads
    // boats[i].
    if (board.boats.size() != track.size()) return "the river has " + std::to_string(board.boats.size()) + " boats for " +
                                                   std::to_string(track.size()) + " cells";
    for (std::size_t i = 0; i < track.size(); ++i) {
        // The rules below concern only cells without an active boat.
        if (board.boats[i].itemActivity == BoatActivity::Active) continue;
        const TrackCell& cell = track[i];
        const Item& item = board.pieces(cell.row, cell.col);
        if (board.obstacles(cell.row, cell.col) != Obstacle::Blocker)
            return "the boatless river cell " + at(cell.row, cell.col) + " is open to chains";
        if (boatlessIsOpenWater_ && !item.isDead())
            return "a live piece floats on the open water at " + at(cell.row, cell.col);
        // An item listed in blockedPieces is waiting for a refill, which must not happen on open
        // water.
        if (std::find(board.blockedPieces.begin(), board.blockedPieces.end(), item.id) != board.blockedPieces.end())
            return "the open water at " + at(cell.row, cell.col) + " waits for a refill";
    }
    return std::nullopt;
}

std::optional<std::string> BoardInvariants::check(const BoardModel& board) const {
    // Compares the counts kept by the board with ones worked out afresh.
    if (board.colorCounts() != board.recount()) return std::string("the colour counts differ from a recount");
    if (board.colorCells() != board.recountCells()) return std::string("the colour cells differ from a recount");
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        if (auto broken = checkCell(board, c.row, c.col)) return broken;
    }
    for (ItemId id : board.blockedPieces) {
        // The list holds item ids, not positions, so each one is looked up; an id that is not
        // found is itself a break.
        auto cell = board.cellOfItem(id);
        if (!cell) return std::string("a stuck hole is no longer on the board");
        if (!board.pieces(cell->row, cell->col).isDead() || board.obstacles(cell->row, cell->col) != Obstacle::Blocker)
            return "the stuck hole at " + at(cell->row, cell->col) + " is open";
    }
    if (river_) return checkRiver(board);
    return std::nullopt;
}

} // namespace levelbot
