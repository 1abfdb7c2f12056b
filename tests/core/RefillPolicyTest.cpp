/*
 * Pins how the colours of new pieces are chosen. compareItemWithTasks turns each played colour
 * into a win or lose streak and derives a difficulty from it. colorFor then combines that
 * difficulty with the parity of the piece number, the task list and a random draw. Normal
 * difficulty also reads the board's colour counts, which change with each piece rebuilt, so the
 * order of refilling matters. Scripted random values make every choice computable by hand.
 */
#include "BoardFixture.h"

#include "core/board/ItemUpdater.h"
#include "core/board/MechanicsUtils.h"

#include <gtest/gtest.h>

using namespace core;
using namespace core::test;

namespace {

constexpr ColorId BLUE = 1, GREEN = 2, RED = 3, YELLOW = 4, PURPLE = 5;

} // namespace

TEST(RefillPolicy, MovesDriveTheDifficulty) {
    BoardModel stuck = boardFromRows(noYellowRows());                             // no task colour playable
    BoardModel yellowPlays = boardFromRows(put(noYellowRows(), {{4, 3}, {4, 4}, {4, 5}})); // yellow playable
    struct Step {
        ColorId color;
        const BoardModel* board;
        Complexity expected;
        int win, lose;
    };
    // Each row is one move on the same updater, so the order matters: a streak carries over from
    // the row before, and a task colour zeroes the lose streak just as another colour zeroes the
    // win streak. The third row shows that three losses still mean "normal" while a task colour
    // can be played.
    std::vector<Step> steps = {
        {BLUE, &stuck, Complexity::HalfHeavy, 0, 1},
        {BLUE, &stuck, Complexity::Heavy, 0, 2},
        {PURPLE, &yellowPlays, Complexity::Normal, 0, 3}, // a task colour still playable
        {YELLOW, &stuck, Complexity::Normal, 1, 0},
    };
    // Seven wins are not enough to ease the game; the eighth is the threshold.
    for (int win = 2; win <= 7; ++win) steps.push_back({YELLOW, &stuck, Complexity::Normal, win, 0});
    steps.push_back({RED, &stuck, Complexity::Easy, 8, 0}); // eight task moves in a row
    steps.push_back({YELLOW, &stuck, Complexity::Easy, 9, 0});
    steps.push_back({BLUE, &yellowPlays, Complexity::Normal, 0, 1});
    // The loss before this one counted although it left the difficulty at "normal", so this is the
    // second in a row and goes straight to "heavy" without passing "half heavy".
    steps.push_back({BLUE, &stuck, Complexity::Heavy, 0, 2});

    ItemUpdater updater;
    updater.tasks = {YELLOW, RED};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        updater.compareItemWithTasks(step.color, *step.board);
        EXPECT_EQ(updater.complexity, step.expected) << "move " << i << ": " << complexityName(updater.complexity);
        EXPECT_EQ(updater.winChainsInARoW, step.win) << "move " << i;
        EXPECT_EQ(updater.loseChainsInARoW, step.lose) << "move " << i;
    }
    // The last unplayable task colour in list order is the heavy colour.
    EXPECT_EQ(updater.colorForHeavy, RED);

    // The move that completes the last task is judged against an empty list: "normal".
    updater.removeTask(YELLOW);
    updater.removeTask(RED);
    updater.removeTask(RED); // not there any more: nothing happens
    updater.compareItemWithTasks(RED, stuck);
    EXPECT_EQ(updater.complexity, Complexity::Normal);

    updater.clean();
    EXPECT_TRUE(updater.tasks.empty());
    EXPECT_EQ(updater.winChainsInARoW, 0);
    EXPECT_EQ(updater.loseChainsInARoW, 0);
    EXPECT_EQ(updater.complexity, Complexity::Normal); // kept by the tear-down
}

// The choice goes by position in the task list, not by colour id: green (2) wins over red (3)
// because it stands later.
TEST(RefillPolicy, HeavyColourIsTheLaterUnplayableTask) {
    BoardModel stuck = boardFromRows(noMoveRows());
    ItemUpdater updater;
    updater.tasks = {RED, GREEN};
    updater.compareItemWithTasks(BLUE, stuck);
    EXPECT_EQ(updater.complexity, Complexity::HalfHeavy);
    updater.compareItemWithTasks(BLUE, stuck);
    EXPECT_EQ(updater.complexity, Complexity::Heavy);
    EXPECT_EQ(updater.colorForHeavy, GREEN);
}

TEST(RefillPolicy, ColourByDifficultyAndParity) {
    BoardModel board = boardFromRows(noMoveRows()); // yellow is the scarcest: 12 of 64
    struct Row {
        Complexity complexity;
        int num;
        double r;
        ColorId expected;
    };
    // Odd numbers draw from all five colours at every difficulty: r = 0.7 gives 0.7 * 5 = 3.5,
    // index 3, yellow. Even numbers depend on the difficulty: "normal" takes the scarcest colour,
    // "easy" still draws, "half heavy" draws among the tasks (0.7 * 2 = 1.4, index 1, green), and
    // "heavy" takes colorForHeavy whatever r is.
    const Row table[] = {
        {Complexity::Normal, 0, 0.0, YELLOW},   {Complexity::Normal, 4, 0.0, YELLOW},
        {Complexity::Normal, 1, 0.0, BLUE},     {Complexity::Normal, 3, 0.95, PURPLE},
        {Complexity::Easy, 0, 0.45, RED},       {Complexity::Easy, 1, 0.25, GREEN},
        {Complexity::HalfHeavy, 0, 0.2, RED},   {Complexity::HalfHeavy, 2, 0.7, GREEN},
        {Complexity::HalfHeavy, 1, 0.7, YELLOW}, {Complexity::Heavy, 0, 0.9, GREEN},
        {Complexity::Heavy, 5, 0.9, PURPLE},
    };
    for (const Row& row : table) {
        ItemUpdater updater;
        updater.tasks = {RED, GREEN};
        updater.colorForHeavy = GREEN;
        updater.complexity = row.complexity;
        ScriptedRandom source({row.r});
        AdvancedRandom random(source);
        EXPECT_EQ(updater.colorFor(board, row.num, random), row.expected)
            << complexityName(row.complexity) << " " << row.num;
    }
}

// With nothing to aim at, an even number draws from all colours instead: 0.45 * 5 = 2.25, index 2,
// which is red.
TEST(RefillPolicy, EmptyTaskListsAndNoHeavyColourFallBackToRandom) {
    BoardModel board = boardFromRows(noMoveRows());
    ItemUpdater updater;
    ScriptedRandom source({}, 0.45);
    AdvancedRandom random(source);
    updater.complexity = Complexity::HalfHeavy;
    EXPECT_EQ(updater.colorFor(board, 0, random), RED);
    updater.complexity = Complexity::Heavy;
    EXPECT_EQ(updater.colorFor(board, 0, random), RED);
}

TEST(RefillPolicy, NormalRefillFollowsTheCountsAsTheyChange) {
    // Counts of the pattern: blue, green, red, purple 13, yellow 12. Holes in the top row
    // at blue (0,0), green (0,1), red (0,2) still count under their colours until refilled.
    BoardModel board = boardFromRows(noMoveRows());
    // The array is indexed by colour id, so slot 0 belongs to no colour and stays 0; the rest adds
    // up to 64.
    ASSERT_EQ(board.colorCounts(), (BoardModel::ColorCounts{0, 13, 13, 13, 12, 13}));
    ItemUpdater updater;
    ScriptedRandom source({0.9});
    AdvancedRandom random(source);
    std::vector<Cell> holes{{0, 0}, {0, 1}, {0, 2}};
    for (Cell c : holes) board.mark_pieces(c.row, c.col);
    // After the first piece blue has 12 and yellow 13. Replacing green by purple then leaves green
    // at 12 too, which creates the tie the third piece resolves.
    board.rebuildPiece(holes, updater, random);
    // 0: yellow (the scarcest); 1: random purple; 2: blue, tied with green and first.
    EXPECT_EQ(board.pieces(0, 0).itemColor(), YELLOW);
    EXPECT_EQ(board.pieces(0, 1).itemColor(), PURPLE);
    EXPECT_EQ(board.pieces(0, 2).itemColor(), BLUE);
    // Only the odd-numbered piece draws; the two even ones are decided by the counts.
    EXPECT_EQ(source.used(), 1u);
    EXPECT_EQ(board.colorCounts(), board.recount());
}

TEST(RefillPolicy, LeastPresentColourTiesGoInColourOrder) {
    BoardModel board = boardFromRows(noMoveRows());
    // The minimum follows the current counts: each replacement below takes one from the old colour
    // and adds one to the new, so a different colour is left alone at 12.
    EXPECT_EQ(MechanicsUtils::findMinimalAmountOfPiecesByColor(board), YELLOW);
    board.pieceFactory(0, 0, ItemState::Default, YELLOW); // blue 12, yellow 13
    EXPECT_EQ(MechanicsUtils::findMinimalAmountOfPiecesByColor(board), BLUE);
    board.pieceFactory(0, 2, ItemState::Default, BLUE); // red 12, blue 13
    EXPECT_EQ(MechanicsUtils::findMinimalAmountOfPiecesByColor(board), RED);
}
