#pragma once

#include "core/move/MoveSteps.h"

#include <vector>

namespace core {

class BoardModel;

// Which damage a level switches on.
struct DamageRules {
    bool walls = false;
    bool blockers = false;
};

// Damage around one taken cell of a chain: every temporary wall on its eight slots breaks;
// each blocker orthogonally beside it (up, right, down, left) takes one hit. Ice breaks
// only under a chain of the colour it holds; a spoiled cell never breaks. Returns true
// when a wall broke (the wall sound plays once for this cell).
bool blocker_destroyer_for_swipe(BoardModel& board, const DamageRules& rules, Cell cell, ColorId chainColor,
                                 std::vector<BlockerHit>& hits, std::vector<WallBreak>& walls);

// One hit on the blocker of a cell with no colour test (boosters, the turtle); with
// `destroy` it becomes breakable whatever its counter. It breaks when `breakBlocker` runs.
void blockerDestroyerForOther(BoardModel& board, Cell cell, bool destroy = false);

// A booster's hit: temporary walls of the cell break, the blocker takes a hit and breaks
// now when it became breakable. Returns the hit, if the cell had a blocker.
std::optional<BlockerHit> blocker_destroyer(BoardModel& board, const DamageRules& rules, Cell cell,
                                            bool destroy, std::vector<WallBreak>& walls);

// The blocker breaks if breakable (its cell opens), or wobbles.
BlockerHit breakBlocker(BoardModel& board, Cell cell);

} // namespace core
