#pragma once

#include "core/board/Colors.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace core {

class AdvancedRandom;
class BoardModel;

// The refill difficulty.
enum class Complexity : std::uint8_t { Easy, Normal, HalfHeavy, Heavy };
std::string_view complexityName(Complexity complexity);

// The refill policy: which colour every second new piece gets. Normally the scarcest
// colour on the board; after moves of colours without an open task while no task colour
// is playable, task colours; after eight task-colour moves in a row, only random colours.
class ItemUpdater {
public:
    int winChainsInARoW = 0;
    int loseChainsInARoW = 0;
    Complexity complexity = Complexity::Normal;
    ColorId colorForHeavy = NO_COLOR;
    std::vector<ColorId> tasks; // open task colours, in the level file's order

    // Turns the hole that reached (row, col) of the top row into a live piece coloured for
    // refill number `num`.
    void update(BoardModel& board, int row, int col, int num, AdvancedRandom& random);
    // The colour the policy gives refill number `num` now.
    ColorId colorFor(const BoardModel& board, int num, AdvancedRandom& random) const;
    // Updates the streaks and the difficulty for a move of `color`.
    void compareItemWithTasks(ColorId color, const BoardModel& board);
    void removeTask(ColorId color);
    // Level tear-down: the difficulty and the heavy colour stay as they are.
    void clean();
};

} // namespace core
