#pragma once

// The board on the display: the display layers of the board model and the pictures in them.
// Layers, bottom to top: tiles, track (connectors then skins), boats, chain links, pieces,
// blockers, walls, piece duplicates, particles, balloons and booster effects. The five lowest
// are clipped to the 1080 x 1080 board; only the pieces layer takes touches.
//
// The view never changes the model: `setOnField` lays out what the model holds, `refresh`
// makes the pictures follow the model after the engine changed it, and the presenter moves
// the item views with tweens between the two.

#include "core/board/BoardModel.h"
#include "core/view/BlockerView.h"
#include "core/view/BoardContext.h"
#include "core/view/ItemView.h"
#include "core/view/WallView.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace platform {
class Quad;
class Sprite;
} // namespace platform

namespace core::view {

class BoardView {
public:
    static constexpr float BOARD_SIZE = float(PIECE_QUAD * GRID_COLS);

    explicit BoardView(const BoardContext& context);
    ~BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // The layers, bottom to top.
    std::shared_ptr<platform::Sprite> tilesContainer, trackContainer, boatsContainer, linksContainer,
        piecesContainer, blockersContainer, wallsContainer, swiped_pieces_container, particlesContainer,
        balloonContainer;

    // Adds the layers, in order, to the level's board container.
    void addContainers(platform::Sprite& container);
    // Places tiles, track, pieces, blockers and walls at their cells.
    void setOnField(const BoardModel& board);
    // Pictures and visibility follow the model; an item new to the board (a replacement)
    // gets its view at its cell. Positions are left to the animations. The item `keepLook`
    // (0: none) keeps its picture until `showItem` shows it.
    void refresh(const BoardModel& board, ItemId keepLook = 0);
    void showItem(const BoardModel& board, Cell cell);
    // Every item view at the corner of its cell, with nothing of it moving.
    void snap(const BoardModel& board);

    ItemView* itemView(ItemId id) const;
    ItemView* viewAt(const BoardModel& board, int row, int col) const { return itemView(board.pieces(row, col).id); }
    BlockerView& blockerAt(int row, int col) const { return *blockers_[std::size_t(cellIndex(row, col))]; }
    WallView* wallAt(int slot) const;
    const std::vector<std::shared_ptr<platform::Sprite>>& boatViews() const { return boats_; }
    std::size_t itemViewCount() const { return items_.size(); }

    // One chain link on the border of the previous chain cell toward the new one.
    void add_link(int row, int col, int last_row, int last_col);
    void remove_links();
    // true: tiles and blockers fade in over 0.3 s on the board clock; false: hidden at once.
    void itemsVisibility(bool vis = true);
    void show_pieces_animation(std::span<const Cell> cells, const BoardModel& board, bool rotation = true);
    void hide_pieces_animation(std::span<const Cell> cells, const BoardModel& board);
    // Removes and disposes every picture of every layer.
    void clean();

private:
    void makeLayers();
    void placeTrack(const BoardModel& board);
    ItemView& viewFor(const Item& item, int row, int col);

    const BoardContext& context_;
    std::shared_ptr<platform::Quad> hitArea_;
    std::map<ItemId, std::shared_ptr<ItemView>> items_;
    std::array<std::shared_ptr<BlockerView>, CELL_COUNT> blockers_;
    std::map<int, std::shared_ptr<WallView>> walls_;
    std::vector<std::shared_ptr<platform::Sprite>> boats_;
};

} // namespace core::view
