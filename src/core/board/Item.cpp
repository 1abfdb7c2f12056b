/*
 * Maps item kinds and states to their shared name constants; a kind value outside the enumerators
 * reads as a piece, and a state other than Dead as default.
 */
#include "core/board/Item.h"

#include "core/Names.h"

namespace core {

std::string_view itemKindName(ItemKind kind) {
    switch (kind) {
    case ItemKind::Piece: return Names::PIECE;
    case ItemKind::Balloon: return Names::BALLOON;
    case ItemKind::Paint: return Names::PAINT;
    case ItemKind::Dead: return Names::DEAD;
    }
    return Names::PIECE;
}

std::string_view itemStateName(ItemState state) {
    return state == ItemState::Dead ? Names::DEAD : Names::DEFAULT;
}

} // namespace core
