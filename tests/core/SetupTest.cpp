/*
 * Checks what a newly created board holds before any move is made. The usual path is to fill a
 * LevelBlueprint with entries, turn it into a BoardModel through buildBoard, and read back the
 * grids (pieces, tiles, obstacles, blockers) and the track lists. Where a random colour matters,
 * create is called directly with an AdvancedRandom fed by a ScriptedRandom, so the draws are known
 * in advance. Several tests also compare colorCounts with recount, because the stored colour
 * counts must agree with the pieces after setup.
 */
#include "BoardFixture.h"

#include "core/board/TestManager.h"

#include <gtest/gtest.h>

using namespace core;
using namespace core::test;

// Each row builds its own board from one piece entry. Obstacle code and blocker kind are
// independent: Spoiled has a blocker kind but leaves the cell open, while Dead closes the cell
// with no blocker kind at all. The counter is kept for Box and Spoiled, becomes 0 for Frozen (4 to
// 0) and 1 for Nailed (7 to 1).
TEST(Setup, CodesAndBlockersPerPieceState) {
    struct Row {
        PieceState state;
        int counter;
        Obstacle code;
        BlockerKind blocker;
        int counterAfter;
        bool counterShown;
    };
    const Row table[] = {
        {PieceState::Plain, 0, Obstacle::Default, BlockerKind::Default, 0, false},
        {PieceState::Frozen, 4, Obstacle::Blocker, BlockerKind::Frozen, 0, false},
        {PieceState::Box, 1, Obstacle::Blocker, BlockerKind::Box, 1, false},
        {PieceState::Box, 3, Obstacle::Blocker, BlockerKind::Box, 3, true},
        {PieceState::Nailed, 7, Obstacle::Blocker, BlockerKind::Nailed, 1, false},
        {PieceState::Spoiled, 2, Obstacle::Default, BlockerKind::Spoiled, 2, false},
        {PieceState::Dead, 0, Obstacle::Blocker, BlockerKind::Default, 0, false},
    };
    for (const Row& row : table) {
        LevelBlueprint level;
        // The fields are row, column, colour, state and counter; colour 3 is read back below as
        // itemColor.
        level.piece.push_back({3, 4, 3, row.state, row.counter});
        BoardModel board = buildBoard(level);
        SCOPED_TRACE(int(row.state));
        EXPECT_EQ(board.obstacles(3, 4), row.code);
        EXPECT_EQ(board.blockers(3, 4).type, row.blocker);
        // The flag follows the kind and not the obstacle code, so it is true for Spoiled and false
        // for Dead.
        EXPECT_EQ(board.blockers(3, 4).blocker, row.blocker != BlockerKind::Default);
        EXPECT_EQ(board.blockers(3, 4).blocker_counter, row.counterAfter);
        // Only the Box with 3 left shows its counter; a Box at 1 and a Spoiled piece at 2 do not.
        EXPECT_EQ(board.blockers(3, 4).counterShown(), row.counterShown);
        // Every piece keeps its colour and stays live, the "dead" piece included.
        EXPECT_EQ(board.pieces(3, 4).itemColor(), 3);
        EXPECT_EQ(board.pieces(3, 4).itemState(), ItemState::Default);
        EXPECT_EQ(board.blockers(3, 4).row, 3);
        EXPECT_EQ(board.blockers(3, 4).col, 4);
    }
}

// River and Dead tiles both close their cell, but only Dead also makes the piece dead. River and
// Escalator tiles each add one entry to the track, and of these two only the Escalator leaves its
// cell open.
TEST(Setup, CodesAndStatesPerTileState) {
    struct Row {
        TileState state;
        Obstacle code;
        bool pinned;
        std::size_t trackEntries;
    };
    const Row table[] = {
        {TileState::Default, Obstacle::Default, false, 0},
        {TileState::Dead, Obstacle::Blocker, true, 0},
        {TileState::River, Obstacle::Blocker, false, 1},
        {TileState::Escalator, Obstacle::Default, false, 1},
    };
    for (const Row& row : table) {
        LevelBlueprint level;
        // The 4 is the position on the track and comes back as transporter_tiles[0].position; for
        // Default and Dead tiles it produces no track entry.
        level.tile.push_back({2, 5, row.state, 4, true});
        BoardModel board = buildBoard(level);
        SCOPED_TRACE(int(row.state));
        EXPECT_EQ(board.tiles(2, 5).itemState, row.state);
        EXPECT_EQ(board.obstacles(2, 5), row.code);
        EXPECT_EQ(board.pieces(2, 5).isDead(), row.pinned);
        EXPECT_EQ(board.tiles(2, 5).skinVisible, row.state != TileState::Dead);
        // This has to be an ASSERT, since the next check reads entry 0 and must not run on a list
        // of the wrong size.
        ASSERT_EQ(board.transporter_tiles.size(), row.trackEntries);
        if (row.trackEntries) {
            EXPECT_EQ(board.transporter_tiles[0].position, 4);
        }
    }
}

TEST(Setup, ItemPositionsTilesAndBorderLines) {
    LevelBlueprint level;
    level.tile.push_back({3, 3, TileState::Dead, 0, false});
    level.tile.push_back({0, 5, TileState::Escalator, 1, false});
    BoardModel board = buildBoard(level);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Positions count row by row, so cell (2, 3) is 8 * 2 + 3 = 19.
            EXPECT_EQ(board.pieces(r, c).itemPosition, 8 * r + c);
            EXPECT_EQ(board.pieces(r, c).itemRow, r);
            EXPECT_EQ(board.pieces(r, c).itemCol, c);
            EXPECT_EQ(board.tiles(r, c).skin, (r + c) % 2 == 0 ? "tile" : "tile_second");
        }
    // A side gets a line where it meets the board edge or a hole. The corner cell (0, 0) meets the
    // edge twice, so its two flags are combined.
    EXPECT_EQ(board.tiles(0, 0).borderLines, SIDE_TOP | SIDE_LEFT);
    EXPECT_EQ(board.tiles(2, 3).borderLines, SIDE_BOTTOM); // above the hole
    EXPECT_EQ(board.tiles(3, 4).borderLines, SIDE_LEFT);
    EXPECT_EQ(board.tiles(4, 4).borderLines, 0);          // only sides count, not corners
    EXPECT_EQ(board.tiles(0, 4).borderLines, SIDE_TOP);   // a track tile beside it draws no line
    EXPECT_EQ(board.tiles(0, 5).borderLines, 0);          // track tiles get none
    // Every cell but the hole counts as active.
    EXPECT_EQ(TestManager::count_amount_of_active_pieces(board), 63);
}

TEST(Setup, PieceEntriesRecolourAndKeepTheCounts) {
    LevelBlueprint level;
    level.piece.push_back({0, 0, 5, PieceState::Plain, 0});
    level.piece.push_back({0, 0, 2, PieceState::Plain, 0}); // a later entry wins
    level.piece.push_back({0, 1, NO_COLOR, PieceState::Frozen, 0});
    // The script is empty, so the second argument answers the draws and each randomly coloured
    // piece gets colour 4.
    ScriptedRandom source({}, drawForColor(4));
    AdvancedRandom random(source);
    BoardModel board;
    board.create(level, random);
    EXPECT_EQ(board.pieces(0, 0).itemColor(), 2);
    EXPECT_EQ(board.pieces(0, 1).itemColor(), 4); // no type: a random colour, still frozen
    EXPECT_EQ(board.blockers(0, 1).type, BlockerKind::Frozen);
    // Of 64 pieces only (0, 0) has colour 2. The frozen piece is among the other 63, so a blocker
    // does not take a piece out of the counts.
    EXPECT_EQ(board.piecesOnField(4), 63);
    EXPECT_EQ(board.piecesOnField(2), 1);
    EXPECT_EQ(board.colorCounts(), board.recount());
}

TEST(Setup, RandomColoursAreUniformOverTheFive) {
    // randomIntegerInArange(5, 1) = floor(5 r) + 1: each fifth of [0, 1) is one colour.
    const std::pair<double, int> table[] = {{0.0, 1}, {0.199, 1}, {0.2, 2}, {0.5, 3}, {0.7, 4}, {0.8, 5}, {0.9999, 5}};
    // Values on both sides of a bound pin it down: 0.199 gives floor(0.995) + 1 = 1, while 0.2
    // gives floor(1.0) + 1 = 2.
    for (auto [r, color] : table) {
        ScriptedRandom source({}, r);
        AdvancedRandom random(source);
        BoardModel board;
        board.create(LevelBlueprint{}, random);
        EXPECT_EQ(board.pieces(5, 5).itemColor(), color) << r;
    }
}

TEST(Setup, TrackWithBoatsAndOpenWater) {
    LevelBlueprint level;
    level.river_mechanics = true;
    // The entries come with positions 3, 1, 2, but the built track is ordered by position. That is
    // why transporter_tiles[0] is column 0 and boats[0] belongs to the open water.
    level.transporter = {
        {6, 2, 3, true, Direction::Right, false},
        {6, 0, 1, false, Direction::Right, true}, // open water
        {6, 1, 2, true, Direction::Right, false},
    };
    BoardModel board = buildBoard(level);
    ASSERT_EQ(board.boats.size(), 3u);
    // There is one boat slot per track cell, with or without a boat, so boats has size 3 while the
    // counter is 2. active_boats holds indices into boats, here 1 and 2.
    EXPECT_EQ(board.boatsCounter, 2);
    EXPECT_EQ(board.active_boats, (std::vector<int>{1, 2}));
    EXPECT_EQ(board.boats[0].itemActivity, BoatActivity::Inactive);
    EXPECT_FALSE(board.boats[0].visible);
    EXPECT_TRUE(board.boats[1].visible);
    EXPECT_EQ(board.obstacles(6, 0), Obstacle::Blocker);
    EXPECT_TRUE(board.pieces(6, 0).isDead());
    // A boat opens its river cell; the open water at (6, 0) has none, so it is closed and its
    // piece is dead.
    EXPECT_EQ(board.obstacles(6, 1), Obstacle::Default);
    EXPECT_EQ(board.transporter_tiles[0].col, 0);
    EXPECT_EQ(board.trackKind, TrackKind::River);
    EXPECT_EQ(board.colorCounts(), board.recount());
}

TEST(Setup, OpenWaterPinsItsPieceWithTheTrackSwitchesOff) {
    LevelBlueprint level;
    // The last field marks open water. It takes effect even though neither mechanic is switched
    // on, whereas the track itself is not built.
    level.transporter = {{6, 0, 1, false, Direction::Right, true}, {6, 1, 2, false, Direction::Right, false}};
    BoardModel board = buildBoard(level);
    EXPECT_TRUE(board.transporter_tiles.empty());
    EXPECT_TRUE(board.pieces(6, 0).isDead());
    EXPECT_EQ(board.obstacles(6, 0), Obstacle::Blocker);
    EXPECT_FALSE(board.pieces(6, 1).isDead()); // not a river cell: nothing happens
    EXPECT_EQ(board.obstacles(6, 1), Obstacle::Default);
}

TEST(Setup, EscalatorBoatsAreNeverSeen) {
    LevelBlueprint level;
    level.escalator_mechanics = true;
    level.transporter = {{1, 0, 1, true, Direction::Right, false}, {1, 1, 2, false, Direction::Left, false}};
    BoardModel board = buildBoard(level);
    EXPECT_EQ(board.trackKind, TrackKind::Escalator);
    EXPECT_FALSE(board.boats[0].visible);
    // Activity and visibility are separate: on an escalator the boat is active yet not visible,
    // unlike the active boats on the river above.
    EXPECT_EQ(board.boats[0].itemActivity, BoatActivity::Active);
    // Cell (1, 1) has an entry without a boat, so it is closed.
    EXPECT_EQ(board.obstacles(1, 1), Obstacle::Blocker);
}

TEST(Setup, CleanEmptiesEverything) {
    // The board starts with coloured pieces and one boat, so the empty results after clean cannot
    // simply be the starting state.
    LevelBlueprint level = blueprintFromRows(noMoveRows());
    level.escalator_mechanics = true;
    level.transporter = {{1, 0, 1, true, Direction::Right, false}};
    BoardModel board = buildBoard(level);
    board.clean();
    EXPECT_TRUE(board.transporter_tiles.empty());
    EXPECT_TRUE(board.boats.empty());
    EXPECT_EQ(board.boatsCounter, 0);
    EXPECT_EQ(board.colorCounts(), BoardModel::ColorCounts{});
}

// The hole wins over both piece entries: colour 2 is not counted there and the Box leaves no
// blocker behind. The Blocker code that remains comes from the hole.
TEST(Setup, PieceEntriesOnAHoleLeaveItEmpty) {
    LevelBlueprint level;
    level.tile.push_back({4, 4, TileState::Dead, 0, false});
    level.piece.push_back({4, 4, 2, PieceState::Plain, 0});
    level.piece.push_back({4, 4, 2, PieceState::Box, 1});
    BoardModel board = buildBoard(level);
    EXPECT_TRUE(board.pieces(4, 4).isDead());
    EXPECT_FALSE(board.blockers(4, 4).blocker);
    EXPECT_EQ(board.obstacles(4, 4), Obstacle::Blocker);
    EXPECT_EQ(board.colorCounts(), board.recount());
}
