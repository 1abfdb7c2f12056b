// The level counters: the count of a move, the star rule, the bonus and the decision.
#include "core/board/ItemUpdater.h"
#include "core/move/Stats.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

// The numbers follow the colour order that boardText indexes with "?BGRYP", so 1 is B, 2 is G and
// 3 is R.
constexpr ColorId BLUE = 1, GREEN = 2, RED = 3;

// Holds one level's counters together with the updater they were set up with, since both setup and
// each decreaseTasks call take that updater by reference.
struct Counters {
    Stats stats;
    ItemUpdater updater;
    Counters(std::vector<TaskEntry> tasks, int moves = 20) { stats.setup(tasks, moves, updater); }
    std::vector<TaskHit> hits;
    std::vector<StarDraw> stars;
    // Plays the counting part of one move. The star rule has to run between counting and the
    // reset, because it works on the points of this move, which the reset clears.
    void move(std::vector<ColorId> taken, bool spoiled = false) {
        stats.decreaseTasks(taken, spoiled, updater, hits);
        stats.grant_stars(stars);
        stats.reset_counters_per_move();
    }
};

TEST(Stats, TaskEndsAtZeroAndLeavesTheRefillTasks) {
    Counters c({{BLUE, 3, "box"}, {GREEN, 4, "tin"}});
    std::vector<TaskHit> hits{{GREEN, 1, 1, false}}; // a buffer from an earlier move is emptied
    // Called directly, not through move(), so that the test can pass its own pre-filled buffer.
    // Five pieces against a task of three stop at 0, yet all five score: 5 * 50 = 250. The sum
    // drops by three only, from 7 to 4.
    c.stats.decreaseTasks(std::vector<ColorId>(5, BLUE), false, c.updater, hits);
    EXPECT_EQ(c.stats.left_task[BLUE], 0);
    EXPECT_EQ(c.stats.current_score, 250u);
    EXPECT_EQ(c.stats.left_task_sum, 4);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].finished);
    EXPECT_EQ(c.updater.tasks, std::vector<ColorId>{GREEN});
}

TEST(Stats, EveryTakenPieceScoresFifty) {
    Counters c({{BLUE, 2, "box"}});
    c.move({BLUE, BLUE});                // finishes the task
    c.move({BLUE, BLUE, BLUE, RED, RED}); // a done task and a colour without one
    // Seven pieces at 50 each, two from the first move and five from the second.
    EXPECT_EQ(c.stats.current_score, 350u);
    EXPECT_EQ(c.stats.pieces_per_level[BLUE], 5);
    EXPECT_EQ(c.stats.pieces_per_level[RED], 2);
}

TEST(Stats, SpoiledMoveCountsNothing) {
    Counters c({{BLUE, 5, "box"}});
    c.move({BLUE, BLUE, BLUE}, true);
    EXPECT_EQ(c.stats.current_score, 0u);
    EXPECT_EQ(c.stats.left_task[BLUE], 5);
    EXPECT_EQ(c.stats.pieces_per_level[BLUE], 0);
    // A spoiled move leaves nothing behind, so the next normal one counts in full: 5 - 3 = 2.
    c.move({BLUE, BLUE, BLUE});
    EXPECT_EQ(c.stats.left_task[BLUE], 2);
}

TEST(Stats, OneStarAMoveWithPointsBeyondTheNextStarLost) {
    Counters c({{BLUE, 3, "box"}});
    c.move(std::vector<ColorId>(40, BLUE)); // completes the tasks: the first star only
    EXPECT_EQ(c.stats.stars_per_level, 1u);
    // The 40 pieces bring 2000 points, but none of them go towards the second star, which still
    // needs its full 1000.
    EXPECT_EQ(c.stats.leftScoresForNextStar, 1000);
    c.move(std::vector<ColorId>(32, RED)); // 1600 points: the second star only
    EXPECT_EQ(c.stats.stars_per_level, 2u);
    EXPECT_EQ(c.stats.leftScoresForNextStar, 1500); // the third needs its full 1500
    c.move(std::vector<ColorId>(29, RED));           // 1450
    EXPECT_EQ(c.stats.stars_per_level, 2u);
    // One more piece brings 1450 to exactly 1500, so reaching the threshold is enough.
    c.move({RED});
    EXPECT_EQ(c.stats.stars_per_level, 3u);
}

TEST(Stats, TurtlePointsAndBonusNeverMakeAStar) {
    Counters c({{BLUE, 3, "box"}}, 20);
    c.move({BLUE, BLUE, BLUE});
    c.stats.decreaseTasks({}, false, c.updater, c.hits);
    c.stats.grant_stars(c.stars);
    c.stats.increaseScores(250); // after the star rule, cleared with the move's counts
    c.stats.reset_counters_per_move();
    c.move({});
    EXPECT_EQ(c.stats.stars_per_level, 1u);
    // 150 for the three pieces plus the 250 added later: the total keeps points that the star rule
    // did not see.
    EXPECT_EQ(c.stats.current_score, 400u);
}

TEST(Stats, BonusIsTheTruncatedScorePerMoveTimesMovesLeft) {
    struct Case {
        unsigned score;
        int movesLeft;
        int bonus;
    };
    // The divisor is the 20 moves given at setup, not the moves played: 3000 / 20 * 5 = 750. 3010
    // / 20 truncates to 150 before multiplying, and 19 / 20 to 0.
    for (Case k : {Case{3000, 5, 750}, Case{3010, 5, 750}, Case{3000, 0, 0}, Case{19, 3, 0}}) {
        Stats stats;
        ItemUpdater updater;
        stats.setup({{BLUE, 1, "box"}}, 20, updater);
        stats.current_score = k.score;
        stats.moves_left = k.movesLeft;
        EXPECT_EQ(stats.bonus(), k.bonus) << k.score << " " << k.movesLeft;
        stats.answerComplete();
        EXPECT_EQ(stats.scores_per_level, unsigned(k.bonus)); // the bonus raises the result only
        EXPECT_EQ(stats.current_score, k.score);
    }
}

TEST(Stats, WinOrLoseDecision) {
    struct Case {
        int left;
        int movesLeft;
        bool asked;
        WinLose expected;
    };
    // Remaining tasks decide first, then moves left. The player's answer matters only when the
    // tasks are done and moves remain.
    const Case cases[] = {
        {0, 4, false, WinLose::AskQuestion}, {0, 4, true, WinLose::PlayOn}, {0, 0, false, WinLose::Won},
        {0, 0, true, WinLose::Won},          {3, 0, false, WinLose::Lost},  {3, 2, false, WinLose::Continue},
    };
    for (const Case& k : cases) {
        Stats stats;
        stats.left_task_sum = k.left;
        stats.moves_left = k.movesLeft;
        if (k.asked) stats.answerPlay();
        EXPECT_EQ(stats.winOrLose(), k.expected) << k.left << " " << k.movesLeft << " " << k.asked;
    }
}

TEST(Stats, CleanStartsTheNextLevelFromNothing) {
    Counters c({{BLUE, 3, "box"}});
    c.move({BLUE, BLUE, BLUE});
    // Answering first gives clean() a question state to restore as well as the counters.
    c.stats.answerPlay();
    c.stats.clean();
    EXPECT_EQ(c.stats.current_score, 0u);
    EXPECT_EQ(c.stats.stars_per_level, 0u);
    EXPECT_TRUE(c.stats.showWinMessage);
    EXPECT_EQ(c.stats.pieces_per_level[BLUE], 0);
}

} // namespace
} // namespace core
