// The plays levelbot writes for driver scripts: they end where they were asked to, and every
// drag runs through neighbouring cells of the board in the layout space.
#include "ScriptPlan.h"

#include "core/board/LevelReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Load errors are handed back in the result, so a caller has to check ok() before it uses the
// level.
core::LevelLoad levelOne() {
    std::ifstream in(std::filesystem::path(CHAINPAW_SOURCE_DIR) / "assets/locations/location_0/level_1");
    std::stringstream text;
    text << in.rdbuf();
    return core::loadLevelText(text.str(), "level_1");
}

// Every "drag" line's points, each a cell centre next to the one before.
void expectDragsOnTheBoard(const std::string& lines, int moves) {
    std::istringstream in(lines);
    int drags = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        // Waits carry no points and are no moves, so they stay out of the count compared at the
        // end.
        if (verb == "wait") continue;
        ASSERT_EQ(verb, "drag") << line;
        ++drags;
        int x = 0, y = 0, count = 0, lastCol = -9, lastRow = -9;
        while (words >> x >> y) {
            // A cell's centre lies half a side past its left edge, and whole-number division drops
            // that half, leaving the column. The remainder check below then makes sure x was a
            // centre and not just some point in the cell.
            const int col = (x - levelbot::kBoardLeft) / levelbot::kCellSide;
            const int row = (y - levelbot::kBoardTop) / levelbot::kCellSide;
            ASSERT_TRUE(col >= 0 && col < 8 && row >= 0 && row < 8) << line;
            EXPECT_EQ((x - levelbot::kBoardLeft) % levelbot::kCellSide, levelbot::kCellSide / 2) << line;
            if (count++ > 0) {
                // A step of one in both directions at once passes, so diagonal neighbours count as
                // well.
                EXPECT_TRUE(std::abs(col - lastCol) <= 1 && std::abs(row - lastRow) <= 1) << line;
            }
            lastCol = col;
            lastRow = row;
        }
        EXPECT_GE(count, 3) << line;
    }
    EXPECT_EQ(drags, moves);
}

TEST(ScriptPlan, PlaysOfLevelOneEndAtTheWinQuestionOrTheLoss) {
    const core::LevelLoad load = levelOne();
    ASSERT_TRUE(load.ok());
    struct Case {
        levelbot::PlanGoal goal;
        core::EngineState end;
    };
    // A play meant to win stops at the engine's question state, and one meant to lose runs on to
    // the lost state.
    for (const Case c : {Case{levelbot::PlanGoal::Win, core::EngineState::Question},
                         Case{levelbot::PlanGoal::Lose, core::EngineState::Lost}}) {
        for (std::uint64_t seed : {4000013u, 17u}) {
            SCOPED_TRACE(seed);
            const levelbot::ScriptPlan plan = levelbot::planScript(*load.level, seed, c.goal);
            EXPECT_EQ(plan.end, c.end);
            if (c.goal == levelbot::PlanGoal::Lose) {
                // A loss comes only when the level's moves are used up, so the plan must hold
                // exactly that many; a win may come sooner, so its count is not fixed here.
                EXPECT_EQ(plan.moves, load.level->level.moves);
            }
            expectDragsOnTheBoard(plan.lines, plan.moves);
        }
    }
}

} // namespace
