// Set-up of the board from a level: tiles, track, pieces, blockers, walls, in the order
// the level file is read, so a later step overrides an earlier one for the same cell.
#include "core/board/BoardModel.h"

#include "core/Names.h"

#include <algorithm>

namespace core {

// The steps depend on each other: border lines and pieces need to know the holes that makeTiles
// marks, and the blockers come after the pieces and the track so that their obstacles win. Row and
// column values index the arrays directly, so the level must have passed validation.
void BoardModel::create(const LevelBlueprint& level, AdvancedRandom& random) {
    // The track lists, boats and counters are appended to or counted up below, so the old board
    // has to be cleared first.
    clean();
    makeTiles(level);
    makeBorderLines();
    if (level.trackOn()) makeTrack(level);
    makePieces(level, random);
    makeBlockers(level);
    makeWalls(level);
}

void BoardModel::makeTiles(const LevelBlueprint& level) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell cell = cellAt(i);
        Tile& tile = tiles_[std::size_t(i)];
        // Checkerboard: cell (2, 3) has the odd sum 5 and takes the second skin, while (2, 4)
        // takes the first.
        tile.skin = (cell.row + cell.col) % 2 == 0 ? Names::TILE : Names::TILE_SECOND;
        setObstacle(cell.row, cell.col, Obstacle::Default);
    }
    for (const TileEntry& entry : level.tile) {
        Tile& tile = tiles_[std::size_t(cellIndex(entry.row, entry.col))];
        switch (entry.state) {
        // A hole is hidden and blocked, and its Dead state is what isHole and makeBorderLines test
        // later.
        case TileState::Dead:
            tile.skinVisible = false;
            tile.itemState = TileState::Dead;
            setObstacle(entry.row, entry.col, Obstacle::Blocker);
            break;
        case TileState::Escalator:
            tile.itemState = TileState::Escalator;
            // The tile entries share this list with the entries of makeTrack; the validator
            // refuses track states on tiles while a track switch is on, so a cell is not listed
            // twice.
            transporter_tiles.push_back({entry.row, entry.col, entry.position, false});
            setObstacle(entry.row, entry.col, Obstacle::Default);
            break;
        case TileState::River:
            tile.itemState = TileState::River;
            transporter_tiles.push_back({entry.row, entry.col, entry.position, entry.boat});
            setObstacle(entry.row, entry.col, Obstacle::Blocker);
            break;
        case TileState::Default: break;
        }
    }
}

// Draws a line on each side of an ordinary tile that faces the board's edge or a hole. With no
// holes, cell (0, 0) gets top and left only.
void BoardModel::makeBorderLines() {
    auto edgeOrHole = [this](int row, int col) {
        // onBoard has to be asked first, because the neighbour of an edge cell has no tile to look
        // up.
        return !onBoard(row, col) || tiles(row, col).itemState == TileState::Dead;
    };
    for (int i = 0; i < CELL_COUNT; ++i) {
        Tile& tile = tiles_[std::size_t(i)];
        if (tile.itemState != TileState::Default) continue;
        Cell c = cellAt(i);
        std::uint8_t lines = 0;
        if (edgeOrHole(c.row - 1, c.col)) lines |= SIDE_TOP;
        if (edgeOrHole(c.row + 1, c.col)) lines |= SIDE_BOTTOM;
        if (edgeOrHole(c.row, c.col + 1)) lines |= SIDE_RIGHT;
        if (edgeOrHole(c.row, c.col - 1)) lines |= SIDE_LEFT;
        tile.borderLines = lines;
    }
}

// Gives each track cell a boat object, active or not, so the boats and the track cells run in
// parallel once sorted. `transporter` is the one list left in file order.
void BoardModel::makeTrack(const LevelBlueprint& level) {
    trackKind = level.river_mechanics ? TrackKind::River : TrackKind::Escalator;
    for (const TransporterEntry& entry : level.transporter) {
        transporters_chains.push_back({trackKind, entry.chain, entry.position, entry.row, entry.col});
        transporter.push_back({trackKind, entry.chain, entry.row, entry.col});
        transporter_tiles.push_back({entry.row, entry.col, entry.position, entry.boat});
        Boat boat;
        boat.position = entry.position;
        boat.row = entry.row;
        boat.col = entry.col;
        boat.itemActivity = entry.boat ? BoatActivity::Active : BoatActivity::Inactive;
        // An escalator's boats are never seen.
        boat.visible = entry.boat && trackKind == TrackKind::River;
        boats.push_back(boat);
        // On a track a cell is open only where a boat stands; without one it is blocked, on an
        // escalator as well as on a river.
        setObstacle(entry.row, entry.col, entry.boat ? Obstacle::Default : Obstacle::Blocker);
        if (entry.boat) ++boatsCounter;
    }
    // Positions are compared as numbers; equal positions keep file order.
    auto byPosition = [](const auto& a, const auto& b) { return a.position < b.position; };
    std::stable_sort(transporter_tiles.begin(), transporter_tiles.end(), byPosition);
    std::stable_sort(boats.begin(), boats.end(), byPosition);
    std::stable_sort(transporters_chains.begin(), transporters_chains.end(), byPosition);
    // Must follow the sort, since these are indices into `boats`. With positions 3, 1, 2 and boats
    // on 3 and 1, the sorted order makes the active indices 0 and 2.
    for (std::size_t i = 0; i < boats.size(); ++i)
        if (boats[i].itemActivity == BoatActivity::Active) active_boats.push_back(int(i));
}

// A hole in the board stays an empty hole: a piece entry on it would put a live, counted
// piece (or a breakable blocker that opens the hole to falls) where there is no tile.
bool BoardModel::isHole(int row, int col) const { return tiles(row, col).itemState == TileState::Dead; }

// Fills the whole board first and then lays the level's entries over it, so cells without an entry
// keep a random piece and the last of several entries for a cell wins.
void BoardModel::makePieces(const LevelBlueprint& level, AdvancedRandom& random) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        Item& item = items_[std::size_t(i)];
        item.id = nextId_++;
        item.itemRow = c.row;
        item.itemCol = c.col;
        item.itemPosition = i;
        item.animationCoordinates.reserve(8);
        // Holes get an item too, in the Dead state, so each cell index has an item with valid
        // coordinates.
        pieceFactory(c.row, c.col, isHole(c.row, c.col) ? ItemState::Dead : ItemState::Default, random);
    }
    for (const PieceEntry& entry : level.piece) {
        if (isHole(entry.row, entry.col)) continue;
        if (entry.type != NO_COLOR)
            pieceFactory(entry.row, entry.col, ItemState::Default, entry.type);
        else
            pieceFactory(entry.row, entry.col, ItemState::Default, random);
    }
    // Open water: a river cell without a boat holds no piece, in every level.
    for (const TransporterEntry& entry : level.transporter) {
        // Runs with or without a track switch and after the piece entries, so a piece the level
        // puts on open water does not stay in play.
        if (!entry.riverState || entry.boat) continue;
        pinItem(entry.row, entry.col);
        setObstacle(entry.row, entry.col, Obstacle::Blocker);
    }
}

// Works in two passes over each entry: the first switch sets up the blocker object, the second
// decides whether the cell is closed.
void BoardModel::makeBlockers(const LevelBlueprint& level) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        blockers_[std::size_t(i)].row = c.row;
        blockers_[std::size_t(i)].col = c.col;
    }
    for (const PieceEntry& entry : level.piece) {
        if (isHole(entry.row, entry.col)) continue;
        Blocker& blocker = blockerAt(entry.row, entry.col);
        switch (entry.state) {
        case PieceState::Frozen: blocker.set_blocker(BlockerKind::Frozen, 0); break;
        case PieceState::Box: blocker.set_blocker(BlockerKind::Box, entry.blocker_counter); break;
        // Frozen and nailed pieces take fixed counters, 0 and 1; the file's `blocker_counter`
        // matters only for boxes and spoiled pieces.
        case PieceState::Nailed: blocker.set_blocker(BlockerKind::Nailed, 1); break;
        case PieceState::Spoiled: blocker.set_blocker(BlockerKind::Spoiled, entry.blocker_counter); break;
        case PieceState::Dead:
        case PieceState::Plain: break;
        }
        // Dead closes the cell though it has no blocker object, Spoiled has one but leaves the
        // cell open, and Plain keeps whatever the earlier steps set.
        switch (entry.state) {
        case PieceState::Frozen:
        case PieceState::Box:
        case PieceState::Nailed:
        case PieceState::Dead: setObstacle(entry.row, entry.col, Obstacle::Blocker); break;
        case PieceState::Spoiled: setObstacle(entry.row, entry.col, Obstacle::Default); break;
        case PieceState::Plain: break;
        }
    }
}

void BoardModel::makeWalls(const LevelBlueprint& level) {
    // The slots are numbered before the switch is tested, so their positions are right on a level
    // without walls too.
    for (int i = 0; i < WallLattice::SLOT_COUNT; ++i) walls_[std::size_t(i)].position = i;
    if (!level.walls_mechanic) return;
    for (const WallEntry& entry : level.wall) {
        if (!entry.location) continue;
        Wall& slot = wallOf(entry.row, entry.col, *entry.location);
        slot.wallsFactory(entry.type, entry.location, entry.passage, false);
        slot.row = entry.row;
        slot.col = entry.col;
    }
    // The mask is built once all walls stand. The 1 is widened to CellMask before the shift
    // because a shifted int would not reach the higher cells.
    for (int i = 0; i < CELL_COUNT; ++i)
        if (hasTemporaryWall(cellAt(i).row, cellAt(i).col)) temporaryWallCells_ |= CellMask(1) << i;
}

bool BoardModel::hasTemporaryWall(int row, int col) const {
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
        const int slot = WallLattice::get_walls_position(row, col, Direction(d));
        // Slot numbers outside the lattice are passed over before walls_ is indexed.
        if (slot >= 0 && slot < WallLattice::SLOT_COUNT && walls_[std::size_t(slot)]._type == WallKind::Temporary)
            return true;
    }
    return false;
}

} // namespace core
