#pragma once

#include "core/board/LevelFile.h"
#include "core/move/MoveSteps.h"

namespace core {

class AdvancedRandom;
class BoardModel;

// The river's boat rules, from the level file's `transporter_details`.
struct RiverRules {
    int boatAppeance = 1;
    int maxAmmountOfBoats = 0;
    int minAmmountOfBoats = 0;
};

RiverRules riverRulesOf(const LevelBlueprint& level);

// Shifts every track content (item, obstacle code and, on a river, its boat) one cell
// further; the last cell's content goes to the first. Each item takes the number of the
// cell it enters. Fills `out.records` (and `out.kind`). A track of fewer than two cells
// does not move.
void transporterMechanic(BoardModel& board, TrackKind kind, TrackStep& out);

// A river boat back at the first cell: the draw keeps or refills it, or takes it away;
// the boat count is forced up at the minimum and down at the maximum. The item at the
// first cell is no longer a hole of this move: it is fresh, or open water.
BoatReentry rebuild_boat(BoardModel& board, const RiverRules& rules, AdvancedRandom& random);

} // namespace core
