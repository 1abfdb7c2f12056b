/*
 * Changes the board's items and keeps the data derived from them in step: counts per colour, cell
 * masks per colour, and the masks of selected and falling cells. A change of colour or kind runs
 * as uncount, write, count, because the old colour must be taken out while it can still be read.
 * Moving items between cells leaves the counts alone and touches only the masks. recount and
 * recountCells work out the same colour data afresh from the items. An observer, when set, is told
 * of pinned, coloured and replaced items once the counts are up to date.
 */
#include "core/board/BoardModel.h"

#include <algorithm>

namespace core {
namespace {

// The two cells of `both` exchange their bits in the mask: a bit set in only one of them
// moves to the other.
void exchangeBits(CellMask& mask, CellMask both) {
    // With `both` 0110 and `mask` 0010, `in` is 0010 and the XOR gives 0100. When both bits are
    // set, or neither, there is nothing to exchange and the XOR would wrongly flip the two.
    const CellMask in = mask & both;
    if (in != 0 && in != both) mask ^= both;
}

} // namespace

void BoardModel::clean() {
    items_ = {};
    tiles_ = {};
    blockers_ = {};
    obstacles_ = {};
    walls_ = {};
    counts_ = {};
    colorCells_ = {};
    // Starts with its bits set, unlike the masks below, so cells are open until something closes
    // them.
    open_ = ~CellMask(0);
    temporaryWallCells_ = 0;
    selected_ = 0;
    falling_ = 0;
    transporter_tiles.clear();
    transporter.clear();
    transporters_chains.clear();
    boats.clear();
    active_boats.clear();
    boatsCounter = 0;
    blockedPieces.clear();
    // Ids start again at 1, so an id kept from before the clean may later match a different item.
    // The observer stays attached and is not told of the clean.
    nextId_ = 1;
}

// Call this before the item's colour or kind changes, since the current colour picks the slot to
// lower. Items that are not counted() pass through without effect.
void BoardModel::uncount(int index, const Item& item) {
    if (!item.counted()) return;
    --counts_[item.color_];
    colorCells_[item.color_] &= ~(CellMask(1) << index);
}

void BoardModel::count(int index, const Item& item) {
    if (!item.counted()) return;
    ++counts_[item.color_];
    colorCells_[item.color_] |= CellMask(1) << index;
}

void BoardModel::pieceFactory(int row, int col, ItemState state, ColorId color) {
    Item& item = itemAt(row, col);
    uncount(cellIndex(row, col), item);
    // Valid colours run from 1 to COLOR_COUNT. Anything else makes the item dead whatever state
    // was asked for, and any state other than Dead ends as Default. The item is rewritten in place
    // and keeps its id, unlike in replaceItem.
    if (state == ItemState::Dead || color == NO_COLOR || color > COLOR_COUNT) {
        item.color_ = NO_COLOR;
        item.state_ = ItemState::Dead;
        item.kind_ = ItemKind::Dead;
        item.visible = false;
        if (observer_) observer_->itemPinned({row, col}, item);
        return;
    }
    item.color_ = color;
    item.kind_ = ItemKind::Piece;
    item.state_ = ItemState::Default;
    item.visible = true;
    count(cellIndex(row, col), item);
    if (observer_) observer_->itemColored({row, col}, item);
}

void BoardModel::pieceFactory(int row, int col, ItemState state, AdvancedRandom& random) {
    // The colour is drawn even for a pinned piece, so the draws follow the cells.
    auto color = ColorId(random.randomIntegerInArange(COLOR_COUNT, 1));
    pieceFactory(row, col, state, color);
}

void BoardModel::pinItem(int row, int col) { pieceFactory(row, col, ItemState::Dead, NO_COLOR); }

// Changes the colour only; id, kind and state stay. A dead item or a colour out of range is
// ignored, and the observer is then not called.
void BoardModel::recolor(int row, int col, ColorId color) {
    Item& item = itemAt(row, col);
    if (item.isDead() || color == NO_COLOR || color > COLOR_COUNT) return;
    uncount(cellIndex(row, col), item);
    item.color_ = color;
    count(cellIndex(row, col), item);
    if (observer_) observer_->itemColored({row, col}, item);
}

// Copies what belongs to the place and the fall, plus the state. Id, kind, colour, visibility,
// selection and direction are left out, so a new item keeps its own.
void BoardModel::transferDataBetweenItems(const Item& fromItem, Item& toItem) {
    toItem.itemRow = fromItem.itemRow;
    toItem.itemCol = fromItem.itemCol;
    toItem.state_ = fromItem.state_;
    toItem.itemPosition = fromItem.itemPosition;
    toItem.animationCoordinates = fromItem.animationCoordinates;
    toItem.animationDelay = fromItem.animationDelay;
    toItem.fallsFromAbove = fromItem.fallsFromAbove;
}

void BoardModel::replaceItem(int row, int col, ItemKind kind, ColorId color) {
    Item& old = itemAt(row, col);
    Item fresh;
    fresh.id = nextId_++;
    transferDataBetweenItems(old, fresh);
    fresh.kind_ = kind;
    // An out-of-range colour becomes NO_COLOR here but the kind asked for is kept, whereas
    // pieceFactory would make the item dead.
    fresh.color_ = color > COLOR_COUNT ? NO_COLOR : color;
    fresh.visible = !fresh.isDead();
    // Saved before the assignment below overwrites it, because the observer is given both the old
    // id and the new item.
    ItemId oldId = old.id;
    uncount(cellIndex(row, col), old);
    // The new item is not selected; its fall steps are the old one's.
    selected_ &= ~cellBit(row, col);
    old = std::move(fresh);
    count(cellIndex(row, col), old);
    if (observer_) observer_->itemReplaced({row, col}, oldId, old);
}

void BoardModel::makeBalloon(int row, int col, ColorId color, AdvancedRandom& random) {
    // k = floor(8 r) picks one of the eight travel directions, "up" last.
    static constexpr std::array<Direction, 8> kByDraw{Direction::UpLeft, Direction::UpRight, Direction::Left,
                                                      Direction::Right,  Direction::Down,    Direction::DownLeft,
                                                      Direction::DownRight, Direction::Up};
    // Must come before the direction is set, since it puts a fresh item in the cell. The observer
    // is called inside it, when the direction has not been drawn yet.
    replaceItem(row, col, ItemKind::Balloon, color);
    // A draw of 0.3 gives int(2.4) = 2, which is Left. The clamp keeps the index valid even if a
    // draw were exactly 1.
    int k = std::clamp(int(random.random() * 8), 0, 7);
    itemAt(row, col).direction = kByDraw[std::size_t(k)];
}

void BoardModel::undoPaint(int row, int col) {
    Item& paint = itemAt(row, col);
    std::vector<PaintedPiece> painted;
    // Takes the list out of the item first, so a second undo finds nothing and the loop works on a
    // local vector. Entries are applied front to back, so for a cell listed twice the last colour
    // stays.
    painted.swap(paint.paintedPieces());
    for (const PaintedPiece& p : painted)
        if (onBoard(p.row, p.col)) recolor(p.row, p.col, p.color);
}

void BoardModel::swapItems(Cell a, Cell b) {
    const int at = cellIndex(a.row, a.col), bt = cellIndex(b.row, b.col);
    Item& first = items_[std::size_t(at)];
    Item& second = items_[std::size_t(bt)];
    // A counted item's bit moves to the other cell; for two of one colour both bits stay.
    const CellMask both = (CellMask(1) << at) | (CellMask(1) << bt);
    // Runs before the swap, while each reference still holds the item of its own cell. If only the
    // first item is counted, its bit leaves `at` and appears at `bt`; two items of one colour flip
    // the same mask twice, which restores it.
    if (first.counted()) colorCells_[first.color_] ^= both;
    if (second.counted()) colorCells_[second.color_] ^= both;
    exchangeBits(selected_, both);
    exchangeBits(falling_, both);
    swap(first, second);
    // The swap exchanged the stored positions too, so they are written again from the cells.
    first.itemRow = a.row;
    first.itemCol = a.col;
    first.itemPosition = at;
    second.itemRow = b.row;
    second.itemCol = b.col;
    second.itemPosition = bt;
}

void BoardModel::shiftTrackItems() {
    const auto& track = transporter_tiles;
    const std::size_t n = track.size();
    // A track of one cell has nowhere to move to, and for an empty one n - 1 would wrap around.
    if (n < 2) return;
    const TrackCell& last = track[n - 1];
    // The last item is held aside and the loop runs from the end, so each cell is read before it
    // is overwritten. Items 1, 2, 3 along the track become 3, 1, 2, and the obstacle codes move
    // the same way.
    Item heldItem = std::move(itemAt(last.row, last.col));
    const Obstacle heldCode = obstacles(last.row, last.col);
    for (std::size_t i = n - 1; i > 0; --i) {
        const TrackCell& from = track[i - 1];
        const TrackCell& to = track[i];
        itemAt(to.row, to.col) = std::move(itemAt(from.row, from.col));
        setObstacle(to.row, to.col, obstacles(from.row, from.col));
    }
    itemAt(track[0].row, track[0].col) = std::move(heldItem);
    setObstacle(track[0].row, track[0].col, heldCode);
    // The masks' track cells are read again from the items that now stand there.
    CellMask onTrack = 0, selected = 0, falling = 0;
    ColorCells colored{};
    for (const TrackCell& cell : track) {
        Item& item = itemAt(cell.row, cell.col);
        item.itemRow = cell.row;
        item.itemCol = cell.col;
        item.itemPosition = cellIndex(cell.row, cell.col);
        const CellMask bit = cellBit(cell.row, cell.col);
        onTrack |= bit;
        if (item.selected_) selected |= bit;
        // An item counts as falling while it has animation coordinates left.
        if (!item.animationCoordinates.empty()) falling |= bit;
        if (item.counted()) colored[item.color_] |= bit;
    }
    // Only the track's bits are replaced; the rest of the board keeps its own. counts_ needs no
    // change, as the shift neither adds nor removes an item.
    selected_ = (selected_ & ~onTrack) | selected;
    falling_ = (falling_ & ~onTrack) | falling;
    for (ColorId c = 1; c <= COLOR_COUNT; ++c) colorCells_[c] = (colorCells_[c] & ~onTrack) | colored[c];
}

void BoardModel::reset_pieces_numbers() {
    // Twice a move: unrolled, the loop's own count and test cost more than its stores.
#pragma GCC unroll 8
    for (int i = 0; i < CELL_COUNT; ++i) items_[std::size_t(i)].itemPosition = i;
}

TakenEntry BoardModel::mark_pieces(int row, int col, bool select) {
    Item& item = itemAt(row, col);
    item.visible = false;
    if (select) {
        // The item's flag and the mask bit must change together, here and in deselect:
        // shiftTrackItems rebuilds the mask from the flags.
        item.selected_ = true;
        selected_ |= cellBit(row, col);
    }
    return {row, col, cellX(col), cellY(row), item.color_, item.state_};
}

// Clears the selection only; an item hidden by mark_pieces stays hidden.
void BoardModel::deselect(int row, int col) {
    itemAt(row, col).selected_ = false;
    selected_ &= ~cellBit(row, col);
}

// Ids travel with their items, so the cell is searched for at each call. None means that no item
// on the board has the id now, for example after replaceItem.
std::optional<Cell> BoardModel::cellOfItem(ItemId id) const {
    for (int i = 0; i < CELL_COUNT; ++i)
        if (items_[std::size_t(i)].id == id) return cellAt(i);
    return std::nullopt;
}

std::vector<Cell> BoardModel::blockedCells() const {
    std::vector<Cell> cells;
    for (ItemId id : blockedPieces)
        if (auto cell = cellOfItem(id)) cells.push_back(*cell);
    return cells;
}

// Adds to what `holes` already contains and uses up blockedPieces; ids no longer on the board are
// dropped.
void BoardModel::collectHoles(std::vector<Cell>& holes) {
    for (ItemId id : blockedPieces)
        if (auto cell = cellOfItem(id)) holes.push_back(*cell);
    blockedPieces.clear();
    // std::unique removes only adjacent duplicates, so the sort has to come first. It also leaves
    // the holes in cell index order.
    std::sort(holes.begin(), holes.end(),
              [](Cell a, Cell b) { return cellIndex(a.row, a.col) < cellIndex(b.row, b.col); });
    holes.erase(std::unique(holes.begin(), holes.end()), holes.end());
}

// Reads the items alone and not colorCells_, so the result does not depend on the masks being in
// step.
BoardModel::ColorCells BoardModel::recountCells() const {
    ColorCells cells{};
    for (int i = 0; i < CELL_COUNT; ++i)
        if (items_[std::size_t(i)].counted()) cells[items_[std::size_t(i)].color_] |= CellMask(1) << i;
    return cells;
}

BoardModel::ColorCounts BoardModel::recount() const {
    ColorCounts counts{};
    for (const Item& item : items_)
        if (item.counted()) ++counts[item.color_];
    return counts;
}

} // namespace core
