#pragma once

// The moves of one play of a level written as driver-script drags, so a scripted run of the
// game (which draws the same board from the same seed) plays it without looking: each chain a
// `drag` through its cells' centres in the layout space, then a wait for the move to play out.

#include "core/board/LevelFile.h"
#include "core/move/MoveEngine.h"

#include <cstdint>
#include <string>

namespace levelbot {

enum class PlanGoal {
    Win,  // the bot's greedy play: open tasks first, up to the win question
    Lose, // chains of colours without an open task only, until the moves run out
};

struct ScriptPlan {
    std::string lines; // "drag X Y X Y ...\nwait S\n" a move
    int moves = 0;
    core::EngineState end = core::EngineState::Built;
};

// Where the board's cells lie in the layout space and how long a move takes to play out.
inline constexpr int kBoardLeft = 0;
inline constexpr int kBoardTop = 675;
inline constexpr int kCellSide = 135;
inline constexpr double kSecondsPerMove = 5.0;

ScriptPlan planScript(const core::LevelFile& level, std::uint64_t boardSeed, PlanGoal goal);

} // namespace levelbot
