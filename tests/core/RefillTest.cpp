/*
 * Plays whole refills and checks which item lands where, the path it records for the animation,
 * and which holes remain. Taken cells are marked as holes, the holes rise while pieces fall into
 * them, and the holes that reach the top are rebuilt as new pieces. Items are followed by id,
 * because a cell holds a different item afterwards. A hole that finds no way up is pinned and
 * remembered by the board for a later refill. Colour counts are compared with a full recount to
 * catch a missed update.
 */
#include "BoardFixture.h"

#include "core/board/ItemUpdater.h"

#include <gtest/gtest.h>

using namespace core;
using namespace core::test;

namespace {

// Bundles what a refill needs. The source must stay declared before the random wrapper built on
// it, since members are initialised in declaration order.
struct Refill {
    BoardRandom source{5};
    AdvancedRandom random{source};
    ItemUpdater updater;

    // The order is fixed: cells must be marked before collectHoles moves them, and the rebuild
    // comes last because it fills the holes where they ended up. An empty list is valid and still
    // takes up holes pinned by an earlier run.
    void run(BoardModel& board, std::vector<Cell> taken) {
        for (Cell c : taken) board.mark_pieces(c.row, c.col);
        board.collectHoles(taken);
        board.reset_pieces_numbers();
        board.rebuildPiece(taken, updater, random);
    }
};

// Where the item with this id stands now.
Cell where(const BoardModel& board, ItemId id) { return board.cellOfItem(id).value_or(Cell{-1, -1}); }

} // namespace

TEST(Refill, TwoHolesInOneColumn) {
    BoardModel board = boardFromRows(noMoveRows());
    // Ids are read before the run. Pieces above both holes fall two rows, those between them one
    // row, and those below the lower hole stay.
    ItemId fromRow0 = board.pieces(0, 3).id, fromRow1 = board.pieces(1, 3).id, fromRow4 = board.pieces(4, 3).id;
    ItemId below = board.pieces(6, 3).id;
    Refill refill;
    refill.run(board, {{5, 3}, {2, 3}});
    // The piece from row 1 ends two rows lower, one step after the other.
    EXPECT_EQ(where(board, fromRow1), (Cell{3, 3}));
    EXPECT_EQ(board.pieces(3, 3).animationCoordinates, (std::vector<Cell>{{2, 3}, {3, 3}}));
    EXPECT_EQ(where(board, fromRow0), (Cell{2, 3}));
    EXPECT_EQ(board.pieces(2, 3).animationCoordinates, (std::vector<Cell>{{1, 3}, {2, 3}}));
    EXPECT_EQ(where(board, fromRow4), (Cell{5, 3}));
    // The path lists the cells entered, not the one left, so a fall of one row has a single entry.
    EXPECT_EQ(board.pieces(5, 3).animationCoordinates, (std::vector<Cell>{{5, 3}}));
    EXPECT_EQ(where(board, below), (Cell{6, 3}));
    EXPECT_TRUE(board.pieces(6, 3).animationCoordinates.empty());
    // Two new pieces entered the column from above: the first was pulled down once more.
    EXPECT_EQ(board.pieces(1, 3).animationCoordinates, (std::vector<Cell>{{0, 3}, {1, 3}}));
    EXPECT_EQ(board.pieces(0, 3).animationCoordinates, (std::vector<Cell>{{0, 3}}));
    for (int r : {0, 1}) {
        EXPECT_TRUE(board.pieces(r, 3).fallsFromAbove);
        EXPECT_TRUE(board.pieces(r, 3).visible);
        EXPECT_EQ(board.pieces(r, 3).itemState(), ItemState::Default);
    }
    // Marking changes a cell's state, so every cell of the column must be back to default once it
    // is filled again.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(board.obstacles(r, 3), Obstacle::Default);
    EXPECT_EQ(board.colorCounts(), board.recount());
}

TEST(Refill, ClosedWayUpGoesUpLeftThenUpRight) {
    struct Row {
        std::vector<Cell> blocked;
        Cell takenFrom; // the item that falls into the hole at (4, 4)
    };
    // Each row closes one more way, which reveals the order in which they are tried: straight up,
    // then up left, then up right.
    const Row table[] = {
        {{}, {3, 4}},
        {{{3, 4}}, {3, 3}},
        {{{3, 4}, {3, 3}}, {3, 5}},
    };
    for (const Row& row : table) {
        LevelBlueprint level = blueprintFromRows(noMoveRows());
        for (Cell c : row.blocked) setState(level, c.row, c.col, PieceState::Box, 2);
        BoardModel board = buildBoard(level);
        ItemId falling = board.pieces(row.takenFrom.row, row.takenFrom.col).id;
        Refill refill;
        refill.run(board, {{4, 4}});
        EXPECT_EQ(board.pieces(4, 4).id, falling) << row.blocked.size();
        // A diagonal fall is also one step and records only the landing cell.
        EXPECT_EQ(board.pieces(4, 4).animationCoordinates, (std::vector<Cell>{{4, 4}}));
        EXPECT_TRUE(board.blockedPieces.empty());
    }
}

TEST(Refill, AStuckHoleIsPinnedAndTakenUpByTheNextRefill) {
    LevelBlueprint level = blueprintFromRows(noMoveRows());
    // These three cells are all the ways up from (4, 4), so the hole there cannot move.
    for (Cell c : {Cell{3, 3}, Cell{3, 4}, Cell{3, 5}}) setState(level, c.row, c.col, PieceState::Nailed);
    BoardModel board = buildBoard(level);
    ItemId hole = board.pieces(4, 4).id;
    Refill refill;
    refill.run(board, {{4, 4}});
    EXPECT_EQ(board.pieces(4, 4).id, hole);
    EXPECT_TRUE(board.pieces(4, 4).isDead());
    EXPECT_EQ(board.pieces(4, 4).itemType(), ItemKind::Dead);
    EXPECT_EQ(board.obstacles(4, 4), Obstacle::Blocker);
    // The list holds item ids, not cells, and the unchanged id shows that the hole is still the
    // item that was taken.
    EXPECT_EQ(board.blockedPieces, (std::vector<ItemId>{hole}));
    EXPECT_EQ(board.colorCounts(), board.recount());

    // The next refill tries it again (still stuck); a hole below it cannot rise through
    // it and takes the way up-left instead.
    ItemId upLeft = board.pieces(4, 3).id;
    refill.run(board, {{5, 4}});
    EXPECT_TRUE(board.pieces(4, 4).isDead());
    // Trying again and failing must not enter the same hole twice.
    EXPECT_EQ(board.blockedPieces, (std::vector<ItemId>{hole}));
    EXPECT_EQ(board.pieces(5, 4).id, upLeft);

    // The glass ball above breaks; the next move's refill takes both holes up.
    board.blockerAt(3, 4) = Blocker{3, 4};
    board.setObstacle(3, 4, Obstacle::Default);
    // No cell is taken in this run, so whatever gets filled comes from the holes left over before.
    refill.run(board, {});
    EXPECT_TRUE(board.blockedPieces.empty());
    for (int r = 0; r < 8; ++r) {
        EXPECT_FALSE(board.pieces(r, 4).isDead()) << r;
        EXPECT_EQ(board.obstacles(r, 4), Obstacle::Default) << r;
    }
    EXPECT_EQ(board.colorCounts(), board.recount());
}

TEST(Refill, WallsStopTheFallAndInvisibleSlotsPassTheHolesStepUp) {
    struct Row {
        const char* what;
        WallKind type;
        std::vector<Direction> passes;
        Cell takenFrom;
    };
    // Landing from (3, 4) means the wall let the piece through; landing from (3, 3) means the hole
    // had to go up left. The passage is checked for the hole's step up, not the piece's fall down,
    // so a slot passing only "down" stops it. An invisible slot with no directions listed stops
    // nothing.
    const Row table[] = {
        {"eternal wall above", WallKind::Eternal, {}, {3, 3}},
        {"bridge on a side passes", WallKind::Bridge, {}, {3, 4}},
        {"invisible passing up", WallKind::Invisible, {Direction::Up}, {3, 4}},
        {"invisible passing down", WallKind::Invisible, {Direction::Down}, {3, 3}},
        {"invisible with an empty list", WallKind::Invisible, {}, {3, 4}},
    };
    for (const Row& row : table) {
        LevelBlueprint level = blueprintFromRows(noMoveRows());
        level.walls_mechanic = true;
        WallEntry wall{4, 4, Direction::Up, row.type, {}};
        for (Direction d : row.passes) wall.passage.add(d);
        level.wall.push_back(wall);
        BoardModel board = buildBoard(level);
        ItemId falling = board.pieces(row.takenFrom.row, row.takenFrom.col).id;
        Refill refill;
        refill.run(board, {{4, 4}});
        EXPECT_EQ(board.pieces(4, 4).id, falling) << row.what;
    }
}

TEST(Refill, HelperItemsAtTheTopBecomePlainPiecesWithoutLosingCount) {
    BoardModel board = boardFromRows(noMoveRows());
    Refill refill;
    board.makeBalloon(0, 2, 3, refill.random);
    board.replaceItem(0, 5, ItemKind::Paint, 1);
    EXPECT_EQ(board.colorCounts(), board.recount());
    // Both cells are in the top row with nothing above them to fall, so the holes are rebuilt in
    // place. The new pieces must drop the old item kind, and the balloon's and paint's share of
    // the counts must be given up exactly once.
    refill.run(board, {{0, 2}, {0, 5}});
    EXPECT_EQ(board.pieces(0, 2).itemType(), ItemKind::Piece);
    EXPECT_EQ(board.pieces(0, 5).itemType(), ItemKind::Piece);
    EXPECT_EQ(board.colorCounts(), board.recount());
}

TEST(Refill, TheSameSeedPlaysTheSameBoard) {
    // Plays 30 moves using only randomness from the seed and returns the final colours row by row.
    auto play = [](std::uint64_t seed) {
        BoardRandom source(seed);
        AdvancedRandom random(source);
        BoardModel board;
        board.create(LevelBlueprint{}, random);
        ItemUpdater updater;
        updater.tasks = {3};
        std::vector<ColorId> colours;
        for (int move = 0; move < 30; ++move) {
            // Move 3, for example, takes (3, 1) and (7, 3). The two cells never coincide: the
            // first lies in row 7 only when move % 8 is 7, and then the columns are 5 and 7.
            std::vector<Cell> holes{{move % 8, (move * 3) % 8}, {7, move % 8}};
            for (Cell c : holes) board.mark_pieces(c.row, c.col);
            // Colour 3 is the only task, so each move lengthens the win streak and the difficulty
            // logic takes part in the comparison as well.
            updater.compareItemWithTasks(3, board);
            board.collectHoles(holes);
            board.reset_pieces_numbers();
            board.rebuildPiece(holes, updater, random);
        }
        for (int i = 0; i < CELL_COUNT; ++i) colours.push_back(board.pieces(i / 8, i % 8).itemColor());
        return colours;
    };
    EXPECT_EQ(play(42), play(42));
    // A different seed must change the result; otherwise the equality above would also hold for a
    // board that ignores its seed.
    EXPECT_NE(play(42), play(43));
}
