/*
 * Checks stir_pieces, which pairs up the free pieces of a board and swaps each pair. Candidates
 * are taken in row order; each one draws a partner among those still left, and both then drop out.
 * The draws come from a ScriptedRandom, so the exact pairs can be predicted, and the swapped cells
 * are reported in ShuffleResult::stir_anim.
 */
#include "BoardFixture.h"

#include "core/board/Shuffle.h"

#include <gtest/gtest.h>

using namespace core;
using namespace core::test;

namespace {

// A board where only the listed cells are free; every other cell is a hole.
LevelBlueprint onlyFree(std::initializer_list<Cell> free) {
    // The coloured rows fill the whole board first; holes then remove the unlisted cells from the
    // candidates.
    LevelBlueprint level = blueprintFromRows(noMoveRows());
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            bool isFree = false;
            for (Cell f : free) isFree = isFree || (f == Cell{r, c});
            if (!isFree) addHole(level, r, c);
        }
    return level;
}

} // namespace

TEST(Shuffle, SevenFreePiecesMakeThreeSwapsAndTheFirstAlwaysMoves) {
    LevelBlueprint level = onlyFree({{0, 0}, {0, 3}, {2, 2}, {3, 1}, {5, 5}, {6, 0}, {7, 7}});
    BoardModel board = buildBoard(level);
    // Ids are stored in the row order of the free cells, so before[0] is (0, 0) and before[6] is
    // (7, 7).
    std::vector<ItemId> before;
    for (Cell c : std::vector<Cell>{{0, 0}, {0, 3}, {2, 2}, {3, 1}, {5, 5}, {6, 0}, {7, 7}})
        before.push_back(board.pieces(c.row, c.col).id);
    // Picks among the remaining others: r = 0.99 takes the last, r = 0 the next one.
    ScriptedRandom source({0.99, 0.0, 0.99});
    AdvancedRandom random(source);
    ShuffleResult out;
    stir_pieces(board, random, out);
    // One draw per swap: seven candidates make three pairs, and the one left over needs no draw.
    EXPECT_EQ(source.used(), 3u);
    // Swaps: (0,0)<->(7,7), then (0,3)<->(2,2), then (3,1)<->(6,0); (5,5) stays.
    EXPECT_EQ(out.stir_anim, (std::vector<Cell>{{7, 7}, {0, 0}, {2, 2}, {0, 3}, {6, 0}, {3, 1}}));
    EXPECT_EQ(board.pieces(0, 0).id, before[6]);
    EXPECT_EQ(board.pieces(7, 7).id, before[0]);
    EXPECT_EQ(board.pieces(0, 3).id, before[2]);
    EXPECT_EQ(board.pieces(5, 5).id, before[4]);
    // A swap must also rewrite the coordinates stored inside the items, or they would still name
    // the old cells.
    for (Cell c : out.stir_anim) {
        const Item& item = board.pieces(c.row, c.col);
        EXPECT_EQ(item.itemRow, c.row);
        EXPECT_EQ(item.itemCol, c.col);
        EXPECT_EQ(item.itemPosition, 8 * c.row + c.col);
    }
}

TEST(Shuffle, CodesTravelWithTheItemsAndBlockersStay) {
    LevelBlueprint level = onlyFree({{1, 1}, {1, 2}, {4, 4}});
    // Dropping the tile entries removes the holes again. The other cells are closed by Nailed
    // pieces instead, which shows that a blocker also keeps a piece out of the shuffle.
    level.tile.clear();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (!((r == 1 && (c == 1 || c == 2)) || (r == 4 && c == 4)))
                level.piece.push_back({r, c, NO_COLOR, PieceState::Nailed, 0});
    setState(level, 1, 2, PieceState::Dead); // a dead piece is moved, with its code
    BoardModel board = buildBoard(level);
    ItemId dead = board.pieces(1, 2).id;
    // With r = 0 the first candidate, (1, 1), takes the next one, (1, 2). That leaves (4, 4)
    // alone, so there is a single swap.
    ScriptedRandom source({0.0});
    AdvancedRandom random(source);
    ShuffleResult out;
    stir_pieces(board, random, out);
    EXPECT_EQ(board.pieces(1, 1).id, dead);
    EXPECT_EQ(board.obstacles(1, 1), Obstacle::Blocker);
    EXPECT_EQ(board.obstacles(1, 2), Obstacle::Default);
    EXPECT_EQ(board.blockers(4, 5).type, BlockerKind::Nailed);
    EXPECT_EQ(out.stir_anim.size(), 2u);
}

TEST(Shuffle, FewerThanTwoCandidatesMoveNothing) {
    for (auto free : {std::vector<Cell>{}, std::vector<Cell>{{3, 3}}}) {
        LevelBlueprint level = blueprintFromRows(noMoveRows());
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (free.empty() || !(free[0] == Cell{r, c})) addHole(level, r, c);
        BoardModel board = buildBoard(level);
        ScriptedRandom source;
        AdvancedRandom random(source);
        ShuffleResult out;
        stir_pieces(board, random, out);
        EXPECT_TRUE(out.stir_anim.empty());
        // No draw may be spent when nothing can be swapped, as a wasted one would shift the random
        // values that follow.
        EXPECT_EQ(source.used(), 0u);
    }
}
