#include "BoardFixture.h"

#include "core/board/Analyzer.h"
#include "core/board/MoveFinder.h"

#include <gtest/gtest.h>

#include <bit>

using namespace core;
using namespace core::test;

namespace {

struct Finder {
    BoardRandom source{3};
    AdvancedRandom random{source};
    Analyzer analyzer;
    ShuffleResult shuffle;
    MoveCheck check(BoardModel& board) { return analyzer.move_checking(board, random, shuffle); }
};

} // namespace

TEST(MoveFinder, FindsTheRedExampleWithDownBeforeRight) {
    //  (0,0) (0,1) red, (1,0) red; the rest has no move.
    BoardModel board = boardFromRows({"RRGYPBGR", "RPBGRYPB", "BGRYPBGR", "RYPBGRYP", "BGRYPBGR", "RYPBGRYP",
                                      "BGRYPBGR", "RYPBGRYP"});
    Finder f;
    ASSERT_EQ(f.check(board), MoveCheck::MoveFound);
    EXPECT_TRUE(f.analyzer.permit_touching);
    EXPECT_EQ(f.analyzer.able_moves, (std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}}));
}

TEST(MoveFinder, ListsEveryMatchingNeighbourOfTheStart) {
    BoardModel board = boardFromRows(put(noYellowRows(), {{2, 2}, {3, 2}, {3, 3}, {2, 3}}));
    Finder f;
    ASSERT_EQ(f.check(board), MoveCheck::MoveFound);
    // The first start in row-major order is (2, 2); its neighbours follow the order
    // up, up right, up left, down, down right, down left, right, left.
    EXPECT_EQ(f.analyzer.able_moves, (std::vector<Cell>{{2, 2}, {3, 2}, {3, 3}, {2, 3}}));
}

TEST(MoveFinder, AWallCuttingARowOfThree) {
    Rows rows = put(noYellowRows(), {{4, 3}, {4, 4}, {4, 5}});
    LevelBlueprint level = blueprintFromRows(rows);
    addWall(level, 4, 3, Direction::Right, WallKind::Eternal);
    BoardModel board = buildBoard(level);
    // The middle cell (4, 4) keeps only its right neighbour: no move.
    EXPECT_FALSE(findMove(board, NO_COLOR, nullptr));

    // Another neighbour of the middle supplies the third.
    rows = put(rows, {{5, 4}});
    level = blueprintFromRows(rows);
    addWall(level, 4, 3, Direction::Right, WallKind::Eternal);
    board = buildBoard(level);
    std::vector<Cell> cells;
    ASSERT_TRUE(findMove(board, NO_COLOR, &cells));
    EXPECT_EQ(cells, (std::vector<Cell>{{4, 4}, {5, 4}, {4, 5}}));
}

TEST(MoveFinder, OneWayInvisibleWallsNeedARealChain) {
    // Y Y Y in row 4; between (4, 3) and (4, 4) an invisible slot passes only "left".
    Rows rows = put(noYellowRows(), {{4, 3}, {4, 4}, {4, 5}});
    LevelBlueprint level = blueprintFromRows(rows);
    addWall(level, 4, 3, Direction::Right, WallKind::Invisible, {Direction::Left});
    BoardModel board = buildBoard(level);
    // (4,5) -> (4,4) -> (4,3) is drawable: the step left passes.
    std::vector<Cell> cells;
    ASSERT_TRUE(findMove(board, NO_COLOR, &cells));
    EXPECT_EQ(cells.front(), (Cell{4, 4}));

    // Only the middle reaches its neighbours outward, but no finger can go (4,3)->(4,4)
    // nor (4,5)->(4,4): both ends are one-way away from the middle.
    level = blueprintFromRows(rows);
    addWall(level, 4, 3, Direction::Right, WallKind::Invisible, {Direction::Left});
    addWall(level, 4, 4, Direction::Right, WallKind::Invisible, {Direction::Right});
    board = buildBoard(level);
    EXPECT_FALSE(findMove(board, NO_COLOR, nullptr));
}

TEST(MoveFinder, DeadPiecesAndStuckHolesNeverStartOrJoinAMove) {
    // A yellow "dead" piece in the middle of a yellow row, then a pinned hole there.
    Rows rows = put(put(noYellowRows(), {{4, 2}, {4, 4}}), {{4, 3}}, 'y');
    BoardModel board = boardFromRows(rows);
    EXPECT_EQ(board.obstacles(4, 3), Obstacle::Blocker);
    EXPECT_FALSE(findMove(board, NO_COLOR, nullptr));

    rows = put(noYellowRows(), {{4, 2}, {4, 3}, {4, 4}});
    board = boardFromRows(rows);
    ASSERT_TRUE(findMove(board, NO_COLOR, nullptr));
    board.pinItem(4, 3); // a stuck hole
    board.setObstacle(4, 3, Obstacle::Blocker);
    EXPECT_FALSE(findMove(board, NO_COLOR, nullptr));
}

TEST(MoveFinder, BlockedNeighboursDoNotCount) {
    Rows rows = put(noYellowRows(), {{4, 3}, {4, 4}, {4, 5}});
    LevelBlueprint level = blueprintFromRows(rows);
    setState(level, 4, 4, PieceState::Frozen);
    EXPECT_FALSE(findMove(buildBoard(level), NO_COLOR, nullptr));
    level = blueprintFromRows(rows);
    setState(level, 4, 4, PieceState::Spoiled, 1); // its piece stays chainable
    EXPECT_TRUE(findMove(buildBoard(level), NO_COLOR, nullptr));
}

TEST(MoveFinder, FindChainByColorTestsOnlyThatColour) {
    BoardModel board = boardFromRows(put(noYellowRows(), {{4, 3}, {4, 4}, {4, 5}}));
    Analyzer analyzer;
    EXPECT_TRUE(analyzer.findChainByColor(board, 4));
    for (ColorId other : {1, 2, 3, 5}) EXPECT_FALSE(analyzer.findChainByColor(board, ColorId(other)));
    EXPECT_FALSE(analyzer.findChainByColor(board, NO_COLOR));
    EXPECT_TRUE(analyzer.able_moves.empty()); // changes nothing
}

TEST(MoveFinder, TheNoMovePatternShufflesAtOnce) {
    BoardModel board = boardFromRows(noMoveRows());
    Finder f;
    ASSERT_EQ(f.check(board), MoveCheck::Shuffled);
    EXPECT_EQ(f.analyzer.stir_count, 1);
    EXPECT_FALSE(f.analyzer.permit_touching);
    EXPECT_TRUE(f.analyzer.able_moves.empty());
    EXPECT_EQ(f.shuffle.stir_anim.size(), 64u); // 32 swaps, two cells each
}

TEST(MoveFinder, AfterFiveShufflesAMoveIsMadeToExist) {
    // Only the four corner cells are free, of four colours; the rest is frozen, so
    // shuffles can never help.
    Rows rows = noMoveRows();
    LevelBlueprint level = blueprintFromRows(rows);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (r > 1 || c > 1) setState(level, r, c, PieceState::Frozen);
    BoardModel board = buildBoard(level);
    Finder f;
    for (int i = 1; i <= 5; ++i) {
        ASSERT_EQ(f.check(board), MoveCheck::Shuffled) << i;
        EXPECT_EQ(f.analyzer.stir_count, i);
        EXPECT_TRUE(f.shuffle.recolored.empty());
    }
    ASSERT_EQ(f.check(board), MoveCheck::Shuffled);
    EXPECT_EQ(f.analyzer.stir_count, 5);
    EXPECT_FALSE(f.shuffle.recolored.empty());
    EXPECT_LE(f.shuffle.recolored.size(), 2u);
    EXPECT_EQ(board.colorCounts(), board.recount());
    ASSERT_EQ(f.check(board), MoveCheck::MoveFound);
    EXPECT_EQ(f.analyzer.able_moves.size(), 3u);
    f.analyzer.chainCommitted();
    EXPECT_EQ(f.analyzer.stir_count, 0);
}

TEST(MoveFinder, ABoardWithNoRoomForAChainIsReportedStuck) {
    LevelBlueprint level = blueprintFromRows(noMoveRows());
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 2 == 1) addHole(level, r, c);
    // A chessboard of holes leaves only diagonal neighbours; an eternal corner wall on
    // every corner cuts those too.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) addWall(level, r, c, Direction::DownRight, WallKind::Eternal);
    BoardModel board = buildBoard(level);
    Finder f;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(f.check(board), MoveCheck::Shuffled);
    EXPECT_EQ(f.check(board), MoveCheck::Stuck);
    EXPECT_FALSE(f.analyzer.permit_touching);
}

TEST(MoveFinder, LinesOfThreeAtTheEdgesCountAndLinesWrappingRoundARowDoNot) {
    struct Case {
        std::initializer_list<Cell> yellow;
        bool move;
    };
    const Case cases[] = {
        {{{0, 5}, {0, 6}, {0, 7}}, true},  // along the top row to the right edge
        {{{5, 7}, {6, 7}, {7, 7}}, true},  // down the right column to the bottom
        {{{0, 0}, {1, 1}, {2, 2}}, true},  // diagonal from the top-left corner
        {{{7, 0}, {6, 1}, {5, 2}}, true},  // diagonal from the bottom-left corner
        {{{3, 7}, {4, 0}, {5, 1}}, false}, // (3, 7) is not the left neighbour of (4, 0)
        {{{1, 7}, {2, 7}, {3, 0}}, false}, // nor (3, 0) the right neighbour of (2, 7)
        {{{0, 7}, {1, 0}, {2, 0}}, false}, // nor (0, 7) the up-left neighbour of (1, 0)
        {{{2, 0}, {3, 7}, {4, 7}}, false}, // nor (2, 0) the up-right neighbour of (3, 7)
    };
    for (const Case& c : cases) {
        Rows rows = noYellowRows();
        for (Cell cell : c.yellow) rows[std::size_t(cell.row)][std::size_t(cell.col)] = 'Y';
        const BoardModel board = boardFromRows(rows);
        EXPECT_EQ(findMove(board, NO_COLOR, nullptr), c.move) << c.yellow.begin()->row << "," << c.yellow.begin()->col;
        EXPECT_EQ(colorsWithMove(board, colorBit(4)) == colorBit(4), c.move);
    }
}

TEST(MoveFinder, ColorsWithMoveAnswersAsTheFinderDoesForEachColour) {
    // Boards without a move, with a few cells drawn at random: some colours get a move,
    // others not; every subset of colours is asked.
    Analyzer analyzer;
    int colorsWithAMove = 0, colorsWithout = 0;
    for (unsigned long long seed = 1; seed <= 60; ++seed) {
        Rows rows = noMoveRows();
        for (int k = 0; k < 12; ++k) rows[std::size_t((seed * 7 + k * 3) % 8)][std::size_t((seed + k * 5) % 8)] = '.';
        const BoardModel board = buildBoard(blueprintFromRows(rows), seed);
        ColorSet expected = 0;
        for (ColorId c = 1; c <= COLOR_COUNT; ++c)
            if (analyzer.findChainByColor(board, c)) expected = ColorSet(expected | colorBit(c));
        colorsWithAMove += std::popcount(unsigned(expected));
        colorsWithout += COLOR_COUNT - std::popcount(unsigned(expected));
        for (unsigned wanted = 0; wanted < 64; wanted += 2)
            EXPECT_EQ(colorsWithMove(board, ColorSet(wanted)), ColorSet(expected & wanted)) << seed << " " << wanted;
    }
    EXPECT_GT(colorsWithAMove, 20);
    EXPECT_GT(colorsWithout, 20);
}
