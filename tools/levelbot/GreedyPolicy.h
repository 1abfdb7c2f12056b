#pragma once

#include "core/board/Cell.h"
#include "core/board/Colors.h"

#include <cstdint>
#include <vector>

namespace core {
class BoardModel;
class Stats;
} // namespace core

namespace levelbot {

// The bot's choice of chain: the longest chain of a colour whose task is still open, else
// the longest chain of any colour; chains through spoiled cells (which count nothing) only
// when no other chain exists. The search is a depth-first walk over the chain rules
// with a bounded number of expansions, so a move stays cheap on crowded boards.
class GreedyPolicy {
public:
    // Plays to lose instead: only chains of colours whose task is done or absent, the longest
    // first; a chain of a task colour only when no other exists.
    bool avoidOpenTasks = false;

    static constexpr int EXPANSIONS_PER_START = 160;
    static constexpr int MAX_LENGTH = 14;

    // The chosen chain in drawing order; empty when no chain of three exists.
    const std::vector<core::Cell>& choose(const core::BoardModel& board, const core::Stats& stats);

private:
    void choose(const core::BoardModel& board, const core::Stats& stats, bool avoidSpoiled);
    void search(core::Cell start, int bound);
    void extend();
    // Which of the eight steps from each cell the search may take, wherever the path is.
    void buildSteps(const core::BoardModel& board);
    // The number of cells of each cell's group: the cells joined to it by open steps, in
    // either direction. No chain from a cell is longer than its group.
    void buildGroups();

    std::vector<core::Cell> path_;
    std::vector<core::Cell> best_;
    std::vector<core::Cell> bestTask_;
    std::vector<core::Cell> chosen_;
    bool inPath_[core::CELL_COUNT] = {};
    std::uint8_t steps_[core::CELL_COUNT] = {};  // bit k: the step kSteps[k] is open
    std::uint8_t joined_[core::CELL_COUNT] = {}; // bit k: the step kSteps[k] or its step back is open
    int groupSize_[core::CELL_COUNT] = {};
    int budget_ = 0;
    std::size_t bound_ = 0; // no chain of this search can be longer
    bool avoidSpoiled_ = true;
};

} // namespace levelbot
