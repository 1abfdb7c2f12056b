#pragma once

#include "core/board/Cell.h"
#include "core/board/Colors.h"
#include "core/board/Direction.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

class BoardModel;

// The `itemType` of a board item: ordinary piece, the dog's balloon, the raccoon's paint,
// or a pinned item with no colour.
enum class ItemKind : std::uint8_t { Piece, Balloon, Paint, Dead };
// The `itemState` of an item: live, or pinned.
enum class ItemState : std::uint8_t { Default, Dead };

std::string_view itemKindName(ItemKind kind);
std::string_view itemStateName(ItemState state);

using ItemId = std::uint32_t;

// One cell of a balloon's path, planned by the dog's mechanic.
struct BalloonStep {
    int row = 0;
    int col = 0;
    std::string_view type;
    Direction direction = Direction::Up;
};

// A piece recoloured by a paint item, with its former colour.
struct PaintedPiece {
    int row = 0;
    int col = 0;
    ColorId color = NO_COLOR;
};

// The lists only a balloon or a paint item fills.
struct ItemLists {
    std::vector<BalloonStep> movePath;
    std::vector<PaintedPiece> paintedPieces;
};

// An `ItemLists` behind one pointer, made on first write and copied with its holder. Items
// move between cells several times a move (falls, swaps, track shifts); a pointer moves far
// cheaper than two lists that are empty on almost every item.
class ItemListsBox {
public:
    ItemListsBox() = default;
    ItemListsBox(const ItemListsBox& other) : lists_(copyOf(other)) {}
    ItemListsBox& operator=(const ItemListsBox& other) {
        if (this != &other) lists_ = copyOf(other);
        return *this;
    }
    ItemListsBox(ItemListsBox&&) noexcept = default;
    ItemListsBox& operator=(ItemListsBox&&) noexcept = default;

    void swap(ItemListsBox& other) noexcept { lists_.swap(other.lists_); }

    const ItemLists& read() const { return lists_ ? *lists_ : kEmpty; }
    ItemLists& write() {
        if (!lists_) lists_ = std::make_unique<ItemLists>();
        return *lists_;
    }

private:
    static std::unique_ptr<ItemLists> copyOf(const ItemListsBox& other) {
        return other.lists_ ? std::make_unique<ItemLists>(*other.lists_) : nullptr;
    }
    static inline const ItemLists kEmpty{};
    std::unique_ptr<ItemLists> lists_;
};

// The plain fields of a board item. `Item` adds its two owning members; two items exchange
// cells by swapping this block and those two, with no allocation checks.
class ItemFields {
public:
    ItemId id = 0;
    int itemRow = 0;
    int itemCol = 0;
    int itemPosition = 0;
    bool visible = true;               // the colour clip is shown
    bool collectAsUnconnected = false; // no kind in play sets it
    bool fallsFromAbove = false;       // a refilled piece entering above its column
    double animationDelay = 0;

    // Balloon fields.
    Direction direction = Direction::Up;
    int serialNumber = 0;

    ColorId itemColor() const { return color_; }
    std::string_view itemColorName() const { return Utils::intToName(color_); }
    ItemKind itemType() const { return kind_; }
    ItemState itemState() const { return state_; }
    bool isDead() const { return state_ == ItemState::Dead; }
    bool isPlainPiece() const { return kind_ == ItemKind::Piece; }
    // Taken by the move in play (a hole until the refill fills it).
    bool isSelected() const { return selected_; }
    // Counted in the on-board colour counts: coloured and not dead.
    bool counted() const { return state_ != ItemState::Dead && color_ != NO_COLOR; }

protected:
    ColorId color_ = NO_COLOR;
    ItemKind kind_ = ItemKind::Piece;
    ItemState state_ = ItemState::Default;
    bool selected_ = false;
};

// A chainable item in a cell. Items move between cells by value; `id` keeps the identity
// a presenter needs to follow one object through falls, shuffles and track shifts.
// Colour, kind, state and selection are written only by the board model, which keeps the
// on-board colour counts equal to a recount of the board and the selected cells in a mask.
class Item : public ItemFields {
public:
    std::vector<Cell> animationCoordinates; // pending fall steps

    // Balloon fields: the path planned for this balloon.
    std::vector<BalloonStep>& movePath() { return lists_.write().movePath; }
    const std::vector<BalloonStep>& movePath() const { return lists_.read().movePath; }
    // Paint fields: the pieces this paint item recoloured.
    std::vector<PaintedPiece>& paintedPieces() { return lists_.write().paintedPieces; }
    const std::vector<PaintedPiece>& paintedPieces() const { return lists_.read().paintedPieces; }

    // The fall animation has played the pending steps.
    void clearFall() {
        animationCoordinates.clear();
        animationDelay = 0;
        fallsFromAbove = false;
    }

    // Every field exchanged: the plain block at once, then each owning member.
    friend void swap(Item& a, Item& b) noexcept {
        std::swap(static_cast<ItemFields&>(a), static_cast<ItemFields&>(b));
        a.animationCoordinates.swap(b.animationCoordinates);
        a.lists_.swap(b.lists_);
    }

private:
    friend class BoardModel;
    ItemListsBox lists_;
};

} // namespace core
