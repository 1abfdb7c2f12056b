/*
 * Builds the pictures of the board from a model and keeps them in step with it. setOnField empties
 * everything and rebuilds it; afterwards refresh and showItem update looks without moving existing
 * views, and snap puts items and boats back on their model cells. Item views are keyed by item id,
 * not by cell, so a view stays with its item when the model moves it. Layers and lookup tables
 * hold the same objects, so clean has to empty both.
 */
#include "core/view/BoardView.h"

#include "core/view/CellGeometry.h"
#include "core/view/TileView.h"
#include "core/view/TrackView.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

#include <set>

namespace core::view {

BoardView::BoardView(const BoardContext& context) : context_(context) { makeLayers(); }

// addContainers shares the layers with the level's container, so they can outlive this object and
// are emptied here.
BoardView::~BoardView() { clean(); }

void BoardView::makeLayers() {
    auto layer = [](bool clipped) {
        auto sprite = std::make_shared<platform::Sprite>();
        if (clipped) sprite->setClipRect(platform::Rectangle{0, 0, BOARD_SIZE, BOARD_SIZE});
        sprite->setTouchable(false);
        return sprite;
    };
    tilesContainer = layer(true);
    trackContainer = layer(true);
    boatsContainer = layer(true);
    linksContainer = layer(true);
    piecesContainer = layer(true);
    piecesContainer->setTouchable(true);
    blockersContainer = layer(false);
    wallsContainer = layer(false);
    swiped_pieces_container = layer(false);
    particlesContainer = layer(false);
    balloonContainer = layer(false);
    // The whole board takes the finger, holes and gaps between pictures included.
    hitArea_ = std::make_shared<platform::Quad>(BOARD_SIZE, BOARD_SIZE, 0xFFFFFF);
    hitArea_->setAlpha(0);
    piecesContainer->addChild(hitArea_);
}

void BoardView::addContainers(platform::Sprite& container) {
    for (auto& layer : {tilesContainer, trackContainer, boatsContainer, linksContainer, piecesContainer,
                        blockersContainer, wallsContainer, swiped_pieces_container, particlesContainer,
                        balloonContainer})
        container.addChild(layer);
}

// Finds the view of an item or creates it at the given cell. The position is set only on creation,
// so an existing view stays where its animation has brought it.
ItemView& BoardView::viewFor(const Item& item, int row, int col) {
    auto& slot = items_[item.id];
    if (!slot) {
        slot = std::make_shared<ItemView>(context_, item.id);
        slot->setPosition(cellX(col), cellY(row));
        piecesContainer->addChild(slot);
    }
    return *slot;
}

void BoardView::setOnField(const BoardModel& board) {
    clean();
    // clean took the hit area out; adding it back before the items keeps it beneath their views.
    piecesContainer->addChild(hitArea_);
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        auto tile = std::make_shared<TileView>(context_, board.tiles(c.row, c.col));
        tile->setPosition(cellX(c.col), cellY(c.row));
        tilesContainer->addChild(tile);
    }
    placeTrack(board);
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        const Item& item = board.pieces(c.row, c.col);
        ItemView& view = viewFor(item, c.row, c.col);
        view.show(item);
        if (!item.isDead() && item.isPlainPiece()) view.gloss_manager(true);
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        auto blocker = std::make_shared<BlockerView>(context_);
        blocker->setPosition(cellX(c.col), cellY(c.row));
        blocker->set_blocker(board.blockers(c.row, c.col));
        // blockerAt dereferences this array unchecked, so each cell gets a view even without a
        // blocker, and blockerAt may be called only between setOnField and clean.
        blockers_[std::size_t(i)] = blocker;
        blockersContainer->addChild(blocker);
    }
    for (int slot = 0; slot < WallLattice::SLOT_COUNT; ++slot) {
        const Wall& wall = board.walls(slot);
        if (wall._type == WallKind::Default) continue;
        auto view = std::make_shared<WallView>(context_, wall);
        walls_[slot] = view;
        wallsContainer->addChild(view);
    }
}

// Walks the track cells and takes the connector, skin and boat of the same index. Those lists may
// be shorter than the track: with 10 track cells and 4 boats, only indices 0 to 3 make a boat.
void BoardView::placeTrack(const BoardModel& board) {
    // Connectors and boats follow the track's position order, skins the file order.
    for (std::size_t i = 0; i < board.transporter_tiles.size(); ++i) {
        if (i < board.transporters_chains.size())
            trackContainer->addChild(makeTrackConnector(context_, board.transporters_chains[i]));
        if (i < board.transporter.size()) trackContainer->addChild(makeTrackSkin(context_, board.transporter[i]));
        if (i < board.boats.size()) {
            auto boat = makeBoat(context_, board.boats[i], board.trackKind);
            const TrackCell& cell = board.transporter_tiles[i];
            boat->setPosition(cellX(cell.col), cellY(cell.row));
            // The index in boats_ equals the index in board.boats, which snap relies on.
            boats_.push_back(boat);
            boatsContainer->addChild(boat);
        }
    }
}

void BoardView::showItem(const BoardModel& board, Cell cell) {
    const Item& item = board.pieces(cell.row, cell.col);
    ItemView& view = viewFor(item, cell.row, cell.col);
    // A piece coloured anew sweeps its gloss again.
    if (view.show(item) && item.isPlainPiece() && !item.isDead()) view.gloss_manager(true);
}

// Works in two passes: the first shows each cell's item and notes its id, the second drops the
// views whose ids were not noted.
void BoardView::refresh(const BoardModel& board, ItemId keepLook) {
    std::set<ItemId> present;
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        const Item& item = board.pieces(c.row, c.col);
        present.insert(item.id);
        // The kept item is skipped only if it already has a view; a new one still has to be
        // created.
        if (item.id == keepLook && itemView(item.id) != nullptr) continue;
        showItem(board, c);
    }
    // Items replaced in their cells leave the board with their views.
    for (auto it = items_.begin(); it != items_.end();) {
        if (present.count(it->first) == 0) {
            it->second->removeFromParent(true);
            // erase returns the next valid iterator, so the loop advances by hand only when
            // nothing is erased.
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
}

void BoardView::snap(const BoardModel& board) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        if (ItemView* view = itemView(board.pieces(c.row, c.col).id)) {
            // A tween still running would move the view away again after it was placed.
            context_.boardClock.removeTweens(view);
            view->setPosition(cellX(c.col), cellY(c.row));
            view->setAlpha(1);
        }
    }
    for (std::size_t i = 0; i < boats_.size() && i < board.boats.size(); ++i) {
        const Boat& boat = board.boats[i];
        context_.boardClock.removeTweens(boats_[i].get());
        boats_[i]->setPosition(cellX(boat.col), cellY(boat.row));
        // Boat views are made whatever the track kind, but are seen only on a river and while the
        // boat is active.
        boats_[i]->setAlpha(board.trackKind == TrackKind::River && boat.itemActivity == BoatActivity::Active ? 1.0f : 0.0f);
    }
}

ItemView* BoardView::itemView(ItemId id) const {
    auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second.get();
}

WallView* BoardView::wallAt(int slot) const {
    auto found = walls_.find(slot);
    return found == walls_.end() ? nullptr : found->second.get();
}

// The direction runs from the last cell to the new one, so its border point is added to the last
// cell's corner. When stepDirection finds no direction between the two cells, no link is drawn.
void BoardView::add_link(int row, int col, int last_row, int last_col) {
    auto toward = stepDirection(last_row, last_col, row, col);
    if (!toward) return;
    auto link = std::make_shared<platform::Image>(context_.assets.texture("link"));
    link->setPivot(link->quadWidth() / 2, link->quadHeight() / 2);
    platform::Point at = borderPoint(*toward);
    link->setPosition(cellX(last_col) + at.x, cellY(last_row) + at.y);
    link->setRotation(borderRotation(*toward));
    linksContainer->addChild(link);
}

void BoardView::remove_links() { linksContainer->removeChildren(true); }

void BoardView::itemsVisibility(bool vis) {
    for (auto& layer : {tilesContainer, blockersContainer}) {
        // Drops a fade still running, which would otherwise bring back a layer that has just been
        // hidden.
        context_.boardClock.removeTweens(layer.get());
        if (vis) {
            context_.boardClock.tween(layer, 0.3, {.to = {{platform::TweenProperty::Alpha, 1.0}}});
        } else {
            layer->setAlpha(0);
        }
    }
}

void BoardView::show_pieces_animation(std::span<const Cell> cells, const BoardModel& board, bool rotation) {
    for (Cell c : cells)
        if (ItemView* view = viewAt(board, c.row, c.col)) view->animate(rotation);
}

void BoardView::hide_pieces_animation(std::span<const Cell> cells, const BoardModel& board) {
    for (Cell c : cells)
        if (ItemView* view = viewAt(board, c.row, c.col)) view->stop_hint_animation();
}

// Leaves the layers themselves in place, so setOnField can fill them again. The hit area is
// detached before the children are disposed, and setOnField puts it back.
void BoardView::clean() {
    // The hit area outlives a clean: it is the board's touch target from build to tear-down.
    if (piecesContainer) piecesContainer->removeChild(hitArea_);
    for (auto& layer : {tilesContainer, trackContainer, boatsContainer, linksContainer, piecesContainer,
                        blockersContainer, wallsContainer, swiped_pieces_container, particlesContainer,
                        balloonContainer})
        if (layer) layer->removeChildren(true);
    // These hold the same views as the layers; keeping them would let lookups return disposed
    // pictures.
    items_.clear();
    blockers_ = {};
    walls_.clear();
    boats_.clear();
}

} // namespace core::view
