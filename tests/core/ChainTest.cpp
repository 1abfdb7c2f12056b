/*
 * Tests a chain of cells being drawn and taken back, on a board whose only yellow pieces lie in
 * one row. A test may alter the level, then calls build, may place balloons or paint on the
 * finished board, and only then draws. What the chain reports must follow from the cells still in
 * it, so the tests step back cell by cell and check after the steps that matter.
 */
#include "BoardFixture.h"

#include "core/board/Analyzer.h"
#include "core/board/Chain.h"

#include <gtest/gtest.h>

using namespace core;
using namespace core::test;

namespace {

// A yellow row 3, columns 0 to 5, on a board without other yellow.
struct ChainBoard {
    LevelBlueprint level = blueprintFromRows(put(noYellowRows(), {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}));
    BoardModel board;
    // Members are initialised in the order they are declared, so source must stay above random,
    // which is built from it.
    BoardRandom source{9};
    AdvancedRandom random{source};
    ChainState chain;

    // Kept apart from construction so that a test can change level first.
    void build() { board.create(level, random); }
    // The columns are cells of row 3; the first starts the chain and the others extend it.
    void draw(std::initializer_list<int> cols) {
        bool first = true;
        for (int c : cols) {
            if (first) chain.start(board, 3, c);
            else chain.add(board, 3, c);
            first = false;
        }
    }
};

} // namespace

// The chain is unwound from its end: column 3, then 2, then 1. The flag may fall only when the
// last balloon has left. Both balloons are yellow, colour 4, to fit the chain.
TEST(Chain, SteppingOffOneBalloonKeepsTheFlagOfAnother) {
    ChainBoard t;
    t.build();
    t.board.makeBalloon(3, 1, 4, t.random);
    t.board.makeBalloon(3, 3, 4, t.random);
    t.draw({0, 1, 2, 3});
    EXPECT_EQ(t.chain.helpersItem, ItemKind::Balloon);
    t.chain.step_back(t.board, 2); // off the balloon at (3, 3)
    EXPECT_EQ(t.chain.helpersItem, ItemKind::Balloon) << "the balloon at (3, 1) is still chained";
    t.chain.step_back(t.board, 2);
    t.chain.step_back(t.board, 2); // off (3, 1) too
    EXPECT_EQ(t.chain.helpersItem, ItemKind::Piece);
}

TEST(Chain, SteppingOffOneSpoiledCellKeepsTheFlagOfAnother) {
    ChainBoard t;
    // Set in the level and therefore before build, unlike the balloons, which are placed on the
    // finished board.
    setState(t.level, 3, 1, PieceState::Spoiled, 1);
    setState(t.level, 3, 3, PieceState::Spoiled, 1);
    t.build();
    t.draw({0, 1, 2, 3});
    EXPECT_TRUE(t.chain.spoiled_chain);
    t.chain.step_back(t.board, 2);
    EXPECT_TRUE(t.chain.spoiled_chain);
    t.chain.step_back(t.board, 2);
    t.chain.step_back(t.board, 2);
    EXPECT_FALSE(t.chain.spoiled_chain);
}

TEST(Chain, StepBackUnwindsDownToTheFirstCell) {
    ChainBoard t;
    t.build();
    t.draw({0, 1, 2});
    EXPECT_EQ(t.chain.pieces_counter, 3);
    // The return cell is the one before the last: stepping onto it takes the last cell off.
    EXPECT_EQ((Cell{t.chain.return_row, t.chain.return_col}), (Cell{3, 1}));
    StepBack back = t.chain.step_back(t.board, 2);
    EXPECT_EQ(back.removed, (Cell{3, 2}));
    EXPECT_FALSE(t.chain.inChain(3, 2));
    EXPECT_EQ(t.chain.pieces_counter, 2);
    EXPECT_EQ((Cell{t.chain.lastChainRow, t.chain.lastChainCol}), (Cell{3, 1}));
    EXPECT_EQ((Cell{t.chain.return_row, t.chain.return_col}), (Cell{3, 0}));
    t.chain.step_back(t.board, 2);
    EXPECT_EQ(t.chain.path_for_return, (std::vector<Cell>{{3, 0}}));
    // With a single cell left there is none before it, so the return cell is that cell itself.
    EXPECT_EQ((Cell{t.chain.return_row, t.chain.return_col}), (Cell{3, 0}));
    EXPECT_EQ(t.chain.colorForCheck, 4);
}

TEST(Chain, APaintLeavingTheChainUndoesItsPaint) {
    ChainBoard t;
    t.build();
    t.board.replaceItem(3, 2, ItemKind::Paint, 4);
    // Read before the recolour, since it is what the undo must restore. The pattern puts letter (2
    // * 5 + 5) mod 4 = 3 of BGRP here, a P, which is colour 5.
    ColorId former = t.board.pieces(5, 5).itemColor();
    t.board.itemAt(3, 2).paintedPieces().push_back({5, 5, former});
    t.board.recolor(5, 5, 4);
    t.draw({0, 1, 2});
    EXPECT_EQ(t.chain.helpersItem, ItemKind::Paint);
    StepBack back = t.chain.step_back(t.board, 2);
    EXPECT_TRUE(back.undidPaint);
    EXPECT_EQ(t.board.pieces(5, 5).itemColor(), former);
    EXPECT_TRUE(t.board.pieces(3, 2).paintedPieces().empty());
    EXPECT_EQ(t.chain.helpersItem, ItemKind::Piece);
    // The undo recolours a piece outside the chain, so the running counts must have followed it.
    EXPECT_EQ(t.board.colorCounts(), t.board.recount());
}

TEST(Chain, AdjacencyToTheLastCell) {
    ChainBoard t;
    t.build();
    t.draw({2});
    Analyzer analyzer;
    // Diagonal neighbours of the last cell (3, 2) count as adjacent.
    EXPECT_TRUE(analyzer.checkChains(t.chain, 2, 1));
    EXPECT_TRUE(analyzer.checkChains(t.chain, 4, 3));
    EXPECT_FALSE(analyzer.checkChains(t.chain, 3, 2)); // already in the chain
    EXPECT_FALSE(analyzer.checkChains(t.chain, 3, 4)); // two columns away
    // Row 8 is off the board and must be refused.
    EXPECT_FALSE(analyzer.checkChains(t.chain, 8, 2));
    t.chain.clear();
    EXPECT_EQ(t.chain.code, 0);
    EXPECT_FALSE(t.chain.inChain(3, 2));
}
