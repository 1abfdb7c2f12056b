#pragma once

#include "core/board/Blocker.h"
#include "core/board/Cell.h"
#include "core/board/Item.h"
#include "core/board/LevelFile.h"
#include "core/board/Random.h"
#include "core/board/Tile.h"
#include "core/board/Track.h"
#include "core/board/Wall.h"

#include <array>
#include <span>
#include <vector>

namespace core {

class ItemUpdater;

// Obstacle code of a cell: "default" (chainable, can be fallen into and hit) or
// "blocker" (locked: a hole, open water, an empty track cell, a covered or dead piece,
// a stuck hole).
enum class Obstacle : std::uint8_t { Default, Blocker };

// Notified when an item's colour or kind changes, so a presenter can redraw the clip and
// restart the gloss. Every method has an empty default; a headless run passes none.
class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    virtual void itemColored(Cell, const Item&) {}
    virtual void itemPinned(Cell, const Item&) {}
    virtual void itemReplaced(Cell, ItemId /*oldId*/, const Item&) {}
};

// What `mark_pieces` records for the taken list.
struct TakenEntry {
    int row = 0;
    int col = 0;
    double x = 0;
    double y = 0;
    ColorId type = NO_COLOR;
    ItemState state = ItemState::Default;
};

// The board of the level in play: the grids, the wall lattice, the track and boats, the
// stuck holes and the on-board colour counts. Every operation that colours, recolours,
// pins or replaces an item goes through here, so the counts always equal a recount.
class BoardModel {
public:
    using ColorCounts = std::array<int, COLOR_COUNT + 1>; // index = colour id; [0] unused
    using ColorCells = std::array<CellMask, COLOR_COUNT + 1>; // index = colour id; [0] unused

    // Builds every grid and list from a level (set-up in the order the level file is read).
    void create(const LevelBlueprint& level, AdvancedRandom& random);
    void clean();

    // The grids.
    const Item& pieces(int row, int col) const { return items_[std::size_t(cellIndex(row, col))]; }
    Item& itemAt(int row, int col) { return items_[std::size_t(cellIndex(row, col))]; }
    const Tile& tiles(int row, int col) const { return tiles_[std::size_t(cellIndex(row, col))]; }
    const Blocker& blockers(int row, int col) const { return blockers_[std::size_t(cellIndex(row, col))]; }
    Blocker& blockerAt(int row, int col) { return blockers_[std::size_t(cellIndex(row, col))]; }
    Obstacle obstacles(int row, int col) const { return obstacles_[std::size_t(cellIndex(row, col))]; }
    void setObstacle(int row, int col, Obstacle code) {
        obstacles_[std::size_t(cellIndex(row, col))] = code;
        open_ = code == Obstacle::Default ? open_ | cellBit(row, col) : open_ & ~cellBit(row, col);
    }
    // The cells with code "default", kept with every code written.
    CellMask openCells() const { return open_; }
    const Wall& walls(int slot) const { return walls_[std::size_t(slot)]; }
    Wall& wallAt(int slot) { return walls_[std::size_t(slot)]; }
    const Wall& wallOf(int row, int col, Direction d) const {
        return walls_[std::size_t(WallLattice::get_walls_position(row, col, d))];
    }
    Wall& wallOf(int row, int col, Direction d) {
        return walls_[std::size_t(WallLattice::get_walls_position(row, col, d))];
    }
    // Whether one of the cell's eight slots holds a temporary wall.
    bool hasTemporaryWall(int row, int col) const;
    // The cells that had a temporary wall in one of their slots at set-up. Walls are only
    // broken afterwards, so no other cell ever has one: a taken cell outside it has no wall
    // to break.
    CellMask temporaryWallCells() const { return temporaryWallCells_; }

    // The track.
    std::vector<TrackCell> transporter_tiles;
    std::vector<TrackSkin> transporter;
    std::vector<TrackConnector> transporters_chains;
    std::vector<Boat> boats;
    std::vector<int> active_boats; // indices into `boats`
    int boatsCounter = 0;
    TrackKind trackKind = TrackKind::River;

    // Stuck holes waiting for the next move's refill.
    std::vector<ItemId> blockedPieces;

    // Colouring, with the on-board colour counts kept equal to a recount.
    // `pieceFactory` makes the item a live piece of `color` (Default state) or pins it (Dead).
    void pieceFactory(int row, int col, ItemState state, ColorId color);
    void pieceFactory(int row, int col, ItemState state, AdvancedRandom& random);
    void pinItem(int row, int col);
    // A live item takes another colour, keeping its kind (paint and its undo).
    void recolor(int row, int col, ColorId color);
    // A new item of `kind` replaces the one in the cell: the old one's colour leaves the
    // counts, the new one's joins; row, column, state, position and fall steps carry over.
    void replaceItem(int row, int col, ItemKind kind, ColorId color);
    // The dog's balloon: a replacement whose travel direction is drawn uniformly.
    void makeBalloon(int row, int col, ColorId color, AdvancedRandom& random);
    // Every piece a paint item recoloured gets back its former colour.
    void undoPaint(int row, int col);

    static void transferDataBetweenItems(const Item& fromItem, Item& toItem);

    // Items exchange cells; each takes the row, column and position of its new cell, so
    // every item stays numbered by its cell.
    void swapItems(Cell a, Cell b);
    void reset_pieces_numbers();
    TakenEntry mark_pieces(int row, int col, bool select = true);
    // The item is no longer taken by the move.
    void deselect(int row, int col);
    // The cells whose items are selected, kept with every select, deselect and item move so
    // the refill and the clean-up visit only those cells.
    CellMask selectedCells() const { return selected_; }

    // Every track content (item and obstacle code) moves one cell on along the track list;
    // the last cell's goes to the first. Each item takes the number of the cell it enters.
    void shiftTrackItems();

    // Gravity and refill: raises each hole (cells sorted row-major) to the top and
    // refills it under the refill policy.
    void rebuildPiece(std::span<const Cell> holes, ItemUpdater& updater, AdvancedRandom& random);
    // Exchanges the hole at (row, col) with the item at (nr, pc) one row above it.
    void swapPieces(int row, int col, int nr, int pc);
    // The cells whose items hold pending fall steps (`animationCoordinates`), kept by the
    // refill and every item move, so the fall plan visits only those cells.
    CellMask fallingCells() const { return falling_; }
    // Queues a fall step for the item in the cell.
    void addFallStep(int row, int col, Cell step);
    // The fall has been planned: every pending step is dropped (see Item::clearFall).
    void clearFalls();
    // The holes of a refill: the move's taken cells joined by the stuck holes of earlier
    // moves (whose list is emptied), in row-major order of their cells.
    void collectHoles(std::vector<Cell>& holes);
    // Cells of the stuck holes, found by item identity.
    std::vector<Cell> blockedCells() const;
    std::optional<Cell> cellOfItem(ItemId id) const;

    const ColorCounts& colorCounts() const { return counts_; }
    int piecesOnField(ColorId color) const { return counts_[color]; }
    // A recount of the board, for checks.
    ColorCounts recount() const;
    // The cells of each colour's counted items, kept with the counts and every item move, so
    // the move finder needs no read of the board.
    const ColorCells& colorCells() const { return colorCells_; }
    ColorCells recountCells() const;

    void setObserver(BoardObserver* observer) { observer_ = observer; }

private:
    void makeTiles(const LevelBlueprint& level);
    void makeBorderLines();
    void makeTrack(const LevelBlueprint& level);
    void makePieces(const LevelBlueprint& level, AdvancedRandom& random);
    void makeBlockers(const LevelBlueprint& level);
    void makeWalls(const LevelBlueprint& level);
    bool isHole(int row, int col) const;
    void uncount(int index, const Item& item);
    void count(int index, const Item& item);
    bool tryRaise(Cell& hole);

    std::array<Item, CELL_COUNT> items_{};
    std::array<Tile, CELL_COUNT> tiles_{};
    std::array<Blocker, CELL_COUNT> blockers_{};
    std::array<Obstacle, CELL_COUNT> obstacles_{};
    std::array<Wall, WallLattice::SLOT_COUNT> walls_{};
    ColorCounts counts_{};
    ColorCells colorCells_{};
    CellMask open_ = ~CellMask(0); // every code "default", as the codes start
    CellMask temporaryWallCells_ = 0;
    CellMask selected_ = 0;
    CellMask falling_ = 0;
    ItemId nextId_ = 1;
    BoardObserver* observer_ = nullptr;
};

// The game's own name for the board of the level in play.
using Item_manager = BoardModel;

} // namespace core
