#include "core/board/BoardModel.h"

#include <algorithm>

namespace core {

void BoardModel::clean() {
    items_ = {};
    tiles_ = {};
    blockers_ = {};
    obstacles_ = {};
    walls_ = {};
    counts_ = {};
    transporter_tiles.clear();
    transporter.clear();
    transporters_chains.clear();
    boats.clear();
    active_boats.clear();
    boatsCounter = 0;
    blockedPieces.clear();
    nextId_ = 1;
}

void BoardModel::uncount(const Item& item) {
    if (item.counted()) --counts_[item.color_];
}

void BoardModel::count(const Item& item) {
    if (item.counted()) ++counts_[item.color_];
}

void BoardModel::pieceFactory(int row, int col, ItemState state, ColorId color) {
    Item& item = itemAt(row, col);
    uncount(item);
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
    count(item);
    if (observer_) observer_->itemColored({row, col}, item);
}

void BoardModel::pieceFactory(int row, int col, ItemState state, AdvancedRandom& random) {
    // The colour is drawn even for a pinned piece, so the draws follow the cells.
    auto color = ColorId(random.randomIntegerInArange(COLOR_COUNT, 1));
    pieceFactory(row, col, state, color);
}

void BoardModel::pinItem(int row, int col) { pieceFactory(row, col, ItemState::Dead, NO_COLOR); }

void BoardModel::recolor(int row, int col, ColorId color) {
    Item& item = itemAt(row, col);
    if (item.isDead() || color == NO_COLOR || color > COLOR_COUNT) return;
    uncount(item);
    item.color_ = color;
    count(item);
    if (observer_) observer_->itemColored({row, col}, item);
}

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
    fresh.color_ = color > COLOR_COUNT ? NO_COLOR : color;
    fresh.visible = !fresh.isDead();
    ItemId oldId = old.id;
    uncount(old);
    old = std::move(fresh);
    count(old);
    if (observer_) observer_->itemReplaced({row, col}, oldId, old);
}

void BoardModel::makeBalloon(int row, int col, ColorId color, AdvancedRandom& random) {
    // k = floor(8 r) picks one of the eight travel directions, "up" last.
    static constexpr std::array<Direction, 8> kByDraw{Direction::UpLeft, Direction::UpRight, Direction::Left,
                                                      Direction::Right,  Direction::Down,    Direction::DownLeft,
                                                      Direction::DownRight, Direction::Up};
    replaceItem(row, col, ItemKind::Balloon, color);
    int k = std::clamp(int(random.random() * 8), 0, 7);
    itemAt(row, col).direction = kByDraw[std::size_t(k)];
}

void BoardModel::undoPaint(int row, int col) {
    Item& paint = itemAt(row, col);
    std::vector<PaintedPiece> painted;
    painted.swap(paint.paintedPieces());
    for (const PaintedPiece& p : painted)
        if (onBoard(p.row, p.col)) recolor(p.row, p.col, p.color);
}

void BoardModel::swapItems(Cell a, Cell b) {
    Item& first = itemAt(a.row, a.col);
    Item& second = itemAt(b.row, b.col);
    swap(first, second);
    first.itemRow = a.row;
    first.itemCol = a.col;
    second.itemRow = b.row;
    second.itemCol = b.col;
}

void BoardModel::reset_pieces_numbers() {
    // Twice a move: unrolled, the loop's own count and test cost more than its stores.
#pragma GCC unroll 8
    for (int i = 0; i < CELL_COUNT; ++i) items_[std::size_t(i)].itemPosition = i;
}

TakenEntry BoardModel::mark_pieces(int row, int col, bool select) {
    Item& item = itemAt(row, col);
    item.visible = false;
    if (select) item.isSelected = true;
    return {row, col, cellX(col), cellY(row), item.color_, item.state_};
}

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

void BoardModel::collectHoles(std::vector<Cell>& holes) {
    for (ItemId id : blockedPieces)
        if (auto cell = cellOfItem(id)) holes.push_back(*cell);
    blockedPieces.clear();
    std::sort(holes.begin(), holes.end(),
              [](Cell a, Cell b) { return cellIndex(a.row, a.col) < cellIndex(b.row, b.col); });
    holes.erase(std::unique(holes.begin(), holes.end()), holes.end());
}

BoardModel::ColorCounts BoardModel::recount() const {
    ColorCounts counts{};
    for (const Item& item : items_)
        if (item.counted()) ++counts[item.color_];
    return counts;
}

} // namespace core
