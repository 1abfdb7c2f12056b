#pragma once

#include "core/board/Item.h"
#include "core/board/LevelFile.h"

#include <array>
#include <optional>
#include <string>

namespace core {
class BoardModel;
}

namespace levelbot {

// The rules a board keeps between moves, checked against the board a level built: counts
// and colour cells equal to a recount, items numbered by their cells, the board's masks of
// open, selected and falling cells equal to the codes, flags and steps, holes and open water never holding a
// live piece, blockers over the piece they were set on, stuck holes only where a refill
// can reach them. `check` names the first rule broken.
class BoardInvariants {
public:
    BoardInvariants(const core::LevelBlueprint& level, const core::BoardModel& board);

    std::optional<std::string> check(const core::BoardModel& board) const;

private:
    std::optional<std::string> checkCell(const core::BoardModel& board, int row, int col) const;
    std::optional<std::string> checkRiver(const core::BoardModel& board) const;

    std::array<core::ItemId, core::CELL_COUNT> coveredItem_{}; // the item under each blocker at set-up
    bool river_ = false;
    bool boatlessIsOpenWater_ = false; // every river cell without a boat starts as open water
};

} // namespace levelbot
