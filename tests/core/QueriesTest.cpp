/*
 * Checks the lookups that other board code uses to choose cells: active pieces, blockers, open
 * ways out of a cell, and items of one colour. Each test builds a small special board and compares
 * whole lists, so the order of the results is part of what is pinned. The colour lookup may also
 * consume random draws when it has to switch colour, and the last test counts them.
 */
#include "BoardFixture.h"

#include "core/board/MechanicsUtils.h"
#include "core/board/TestManager.h"

#include <gtest/gtest.h>

using namespace core;
using namespace core::test;

// Five of the 64 cells are special, yet the active list is four short and the live-item count only
// two short. The two queries follow different rules and cannot replace each other.
TEST(Queries, ActivePiecesAndBlockers) {
    LevelBlueprint level = blueprintFromRows(noMoveRows());
    addHole(level, 0, 0);
    setState(level, 1, 1, PieceState::Box, 2);
    setState(level, 2, 2, PieceState::Spoiled, 1);
    setState(level, 3, 3, PieceState::Dead);
    level.transporter.push_back({7, 7, 1, false, std::nullopt, true}); // open water
    BoardModel board = buildBoard(level);
    auto active = TestManager::active_pieces(board);
    EXPECT_EQ(active.size(), 60u);
    EXPECT_EQ(active.front(), (Cell{0, 1}));
    // Every cell but the hole and the open water holds a live item.
    EXPECT_EQ(TestManager::count_amount_of_active_pieces(board), 62);
    // A dead piece is not reported as a blocker, although the box and the spoiled cell are.
    EXPECT_EQ(MechanicsUtils::countBlockers(board), (std::vector<Cell>{{1, 1}, {2, 2}}));
}

TEST(Queries, OpenWaysFromACell) {
    LevelBlueprint level = blueprintFromRows(noMoveRows());
    setState(level, 3, 4, PieceState::Frozen);
    addWall(level, 4, 4, Direction::DownRight, WallKind::Eternal);
    BoardModel board = buildBoard(level);
    std::vector<Direction> ways;
    for (const OpenWay& w : MechanicsUtils::searchForAnotherWay(board, 4, 4, Direction::Left)) {
        ways.push_back(w.way);
        // The row and column deltas must agree with the direction, since either may be used to
        // reach the next cell.
        EXPECT_EQ(w.d_row, rowStep(w.way));
        EXPECT_EQ(w.d_col, colStep(w.way));
    }
    // Up is frozen, left is where it came from, down right is walled.
    EXPECT_EQ(ways, (std::vector<Direction>{Direction::UpLeft, Direction::UpRight, Direction::Right, Direction::Down,
                                            Direction::DownLeft}));
    EXPECT_EQ(MechanicsUtils::searchForAnotherWay(board, 0, 0, std::nullopt).size(), 3u); // a corner cell
}

TEST(Queries, ItemsByColourSkipTheKindAndFallBackToOtherColours) {
    BoardModel board = boardFromRows(put(noYellowRows(), {{2, 2}, {5, 5}}));
    BoardRandom source(2);
    AdvancedRandom random(source);
    // The balloon keeps colour 4, so it is skipped when balloons are excluded but listed when
    // paint is.
    board.makeBalloon(2, 2, 4, random);
    EXPECT_EQ(TestManager::getActiveItemsByColor(board, 4, ItemKind::Balloon, random), (std::vector<Cell>{{5, 5}}));
    EXPECT_EQ(TestManager::getActiveItemsByColor(board, 4, ItemKind::Paint, random),
              (std::vector<Cell>{{2, 2}, {5, 5}}));
    // No yellow left that is not a balloon: another colour is drawn.
    board.makeBalloon(5, 5, 4, random);
    auto other = TestManager::getActiveItemsByColor(board, 4, ItemKind::Balloon, random);
    ASSERT_FALSE(other.empty());
    ColorId drawn = board.pieces(other[0].row, other[0].col).itemColor();
    EXPECT_NE(drawn, 4);
    for (Cell c : other) EXPECT_EQ(board.pieces(c.row, c.col).itemColor(), drawn);

    // Nothing anywhere: every colour is tried once, then the list is empty.
    LevelBlueprint holes;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) holes.tile.push_back({r, c, TileState::Dead, 0, false});
    BoardModel empty = buildBoard(holes);
    ScriptedRandom draws({}, 0.0);
    AdvancedRandom scripted(draws);
    EXPECT_TRUE(TestManager::getActiveItemsByColor(empty, 1, ItemKind::Balloon, scripted).empty());
    // Colour 1 is the one asked for, so the other four of the five colours cost one draw each.
    EXPECT_EQ(draws.used(), 4u);
}
