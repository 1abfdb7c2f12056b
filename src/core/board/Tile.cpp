/*
 * Maps each tile state to its shared name constant; a value outside the enum falls through to the
 * default name.
 */
#include "core/board/Tile.h"

#include "core/Names.h"

namespace core {

std::string_view tileStateName(TileState state) {
    switch (state) {
    case TileState::Default: return Names::DEFAULT;
    case TileState::Dead: return Names::DEAD;
    case TileState::River: return Names::RIVER;
    case TileState::Escalator: return Names::ESCALATOR;
    }
    return Names::DEFAULT;
}

} // namespace core
