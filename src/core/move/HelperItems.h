#pragma once

#include "core/move/MoveSteps.h"

#include <optional>
#include <vector>

namespace core {

class AdvancedRandom;
class BoardModel;

// The dog's balloon or the raccoon's paint: a colour drawn from the five (falling back to
// others when it has no candidate), then one of its free plain cells drawn uniformly; the
// new item keeps the colour of the piece it replaces. None when no cell qualifies.
std::optional<Cell> createModifiedItem(BoardModel& board, ItemKind type, AdvancedRandom& random);

// The raccoon's repaint when a paint item joins a chain: at most `power` plain pieces of
// other colours around it take its colour (recorded on the paint, so it can be undone).
void raccoonMechanic(BoardModel& board, int row, int col, int power);

// The path of a chained balloon: `power` steps in its direction, bouncing into a drawn open
// direction where the way is closed. A balloon with no open way stays in its cell for the
// remaining steps, so every path has `power` steps. The power comes from a downloaded level
// file, so a path is cut at MAX_BALLOON_STEPS rather than let a huge power exhaust memory.
inline constexpr int MAX_BALLOON_STEPS = 64;
std::vector<BalloonStep> balloon_path(const BoardModel& board, Cell start, Direction direction, int power,
                                      AdvancedRandom& random);

// One volley of the turtle: `power` shots at distinct blocker cells drawn uniformly, each
// a hit that breaks the blocker at once when it becomes breakable. Returns true when the
// blockers ran out before the shots (the 250 points).
bool turtleMechanic(BoardModel& board, int power, AdvancedRandom& random, std::vector<BlockerHit>& shots);

} // namespace core
