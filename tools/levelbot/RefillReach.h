#pragma once

#include "core/board/Cell.h"

#include <string>
#include <vector>

namespace core {
class BoardModel;
}

namespace levelbot {

// The cells of a freshly built board that no refill can ever reach once their piece is
// taken: a hole rises straight up, up-left or up-right into an open cell, so a cell is
// refilled only through a path of such steps to the top row that no hole, dead piece,
// lasting wall or one-way passage closes. Blockers and temporary walls break, and track
// cells carry their content on, so none of them closes a path for good.
std::vector<core::Cell> neverRefilledCells(const core::BoardModel& board);

// "(r,c) (r,c)" for a report line.
std::string cellList(const std::vector<core::Cell>& cells);

} // namespace levelbot
