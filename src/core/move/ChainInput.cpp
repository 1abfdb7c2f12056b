#include "core/move/ChainInput.h"

#include "core/board/Colors.h"
#include "core/move/MoveEngine.h"

#include <cstdint>

namespace core {
namespace {

bool sameCell(const BoardTouch& a, const BoardTouch& b) {
    return std::int32_t(Utils::pointToCell(a.x)) == std::int32_t(Utils::pointToCell(b.x)) &&
           std::int32_t(Utils::pointToCell(a.y)) == std::int32_t(Utils::pointToCell(b.y));
}

} // namespace

std::optional<Cell> ChainInput::getPosition(double x, double y) const {
    // Cut toward zero: a point less than a cell above or left of the board counts for
    // row or column 0; further out it wraps negative and is refused.
    int row = std::int32_t(Utils::pointToCell(y));
    int col = std::int32_t(Utils::pointToCell(x));
    if (!onBoard(row, col)) return std::nullopt;
    const BoardModel& board = engine_->board();
    if (board.obstacles(row, col) != Obstacle::Default) return std::nullopt;
    const ChainState& chain = engine_->chain();
    const Item& item = board.pieces(row, col);
    if (chain.code != 0 && item.itemColor() != chain.colorForCheck) return std::nullopt;
    double left = cellX(col);
    // With no inset (a booster armed) the whole cell answers, its left edge included.
    const bool fromLeft = piece_quad_intent > 0 ? left + piece_quad_intent < x : left <= x;
    if (!(fromLeft && x < left + PIECE_QUAD - piece_quad_intent)) return std::nullopt;
    return Cell{row, col};
}

void ChainInput::hit(double x, double y) {
    auto cell = getPosition(x, y);
    if (!cell) return;
    if (booster_activator) {
        if (boosters != nullptr && engine_->touchOn()) boosters->block_boosters(cell->row, cell->col);
        return;
    }
    engine_->touchCell(cell->row, cell->col);
}

void ChainInput::chainAnalyzer(std::span<const BoardTouch> touches) {
    if (!engine_->touchOn()) return; // the handler is detached while touch is off
    const BoardTouch* began = nullptr;
    const BoardTouch* moved = nullptr;
    const BoardTouch* ended = nullptr;
    for (const BoardTouch& t : touches) {
        if (t.phase == TouchPhase::Began && began == nullptr) began = &t;
        if (t.phase == TouchPhase::Moved && moved == nullptr) moved = &t;
        if (t.phase == TouchPhase::Ended && ended == nullptr) ended = &t;
    }
    if (began != nullptr) pressed_ = *began;
    if (booster_activator) {
        if (began != nullptr) hit(began->x, began->y);
    } else if (moved != nullptr) {
        // A first movement inside the pressed cell (its inset included) is hit-tested alone.
        if (pressed_ && engine_->chain().code == 0 && !sameCell(*pressed_, *moved)) hit(pressed_->x, pressed_->y);
        pressed_.reset();
        hit(moved->x, moved->y);
    }
    if (ended != nullptr) {
        pressed_.reset();
        engine_->release();
    }
}

void ChainInput::focusLost() {
    pressed_.reset();
    engine_->cancelChain();
}

} // namespace core
