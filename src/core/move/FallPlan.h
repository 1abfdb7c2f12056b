#pragma once

#include "core/move/MoveSteps.h"

namespace core {

class BoardModel;

// Lays out the fall the refill queued: rows from the bottom up, each row with a moving item
// one base step after the row below, an item's steps one after the other. The queues are
// consumed: every item's steps and running delay are cleared.
void planFall(BoardModel& board, FallStep& out);

} // namespace core
