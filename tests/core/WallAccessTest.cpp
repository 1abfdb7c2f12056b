/*
 * Checks how walls are stored and when a step between two cells is allowed. Walls sit in one
 * lattice of slots that neighbouring cells share, and get_walls_position maps a cell and a
 * direction to a slot. The access tests put wall or piece entries in a blueprint, build the board
 * and ask check_piece_for_access about single steps. The last tests follow a temporary wall
 * through marking and breaking, and check the mask of cells that temporary walls touch.
 */
#include "BoardFixture.h"

#include "core/board/Analyzer.h"
#include "core/board/Rules.h"

#include <gtest/gtest.h>

using namespace core;
using namespace core::test;

namespace {

// The checked function takes the target first and the origin second. This wrapper turns that into
// from and to; mixing them up would reverse the one-way walls.
bool step(const BoardModel& board, Cell from, Cell to) {
    return check_piece_for_access(board, to.row, to.col, from.row, from.col);
}

} // namespace

// The lattice is 17 slots wide, so one board row down adds 34 and one column adds 2. For (2, 3)
// the base is 68 + 6 = 74, and Right is 74 + 19 = 93. Offset 18, the middle of the cell, belongs
// to no direction.
TEST(WallLattice, SlotOfACellTowardEachDirection) {
    const std::pair<Direction, int> offsets[] = {
        {Direction::UpLeft, 0},    {Direction::Up, 1},    {Direction::UpRight, 2},   {Direction::Left, 17},
        {Direction::Right, 19},    {Direction::DownLeft, 34}, {Direction::Down, 35}, {Direction::DownRight, 36},
    };
    for (auto [d, offset] : offsets) {
        EXPECT_EQ(WallLattice::get_walls_position(0, 0, d), offset);
        EXPECT_EQ(WallLattice::get_walls_position(2, 3, d), 34 * 2 + 2 * 3 + offset);
        EXPECT_EQ(Analyzer::get_walls_position(2, 3, d), 34 * 2 + 2 * 3 + offset);
    }
    // No direction gives 0, which is also the UpLeft slot of (0, 0), so the result alone cannot
    // tell the two apart.
    EXPECT_EQ(Analyzer::get_walls_position(2, 3, std::nullopt), 0);
    // 34 * 7 + 2 * 7 + 36 = 288 is the highest index, one below the slot count of 17 * 17 = 289.
    EXPECT_EQ(WallLattice::get_walls_position(7, 7, Direction::DownRight), 288);
    EXPECT_EQ(WallLattice::SLOT_COUNT, 289);
}

TEST(WallLattice, NeighbouringCellsShareSlots) {
    // Right of (r, c) is left of (r, c + 1); bottom of (r, c) is top of (r + 1, c);
    // a corner is shared by the four cells around it.
    EXPECT_EQ(WallLattice::get_walls_position(2, 3, Direction::Right), WallLattice::get_walls_position(2, 4, Direction::Left));
    // Both sides give 109: 74 + 35 from the upper cell and 102 + 6 + 1 from the lower one.
    EXPECT_EQ(WallLattice::get_walls_position(2, 3, Direction::Down), WallLattice::get_walls_position(3, 3, Direction::Up));
    int corner = WallLattice::get_walls_position(2, 3, Direction::DownRight);
    EXPECT_EQ(corner, 110);
    // The base of (3, 4) is 102 + 8 = 110 and UpLeft adds 0, so it meets the corner of (2, 3) at
    // 74 + 36.
    EXPECT_EQ(WallLattice::get_walls_position(3, 4, Direction::UpLeft), corner);
    EXPECT_EQ(WallLattice::get_walls_position(2, 4, Direction::DownLeft), corner);
    EXPECT_EQ(WallLattice::get_walls_position(3, 3, Direction::UpRight), corner);
}

// Both entries land on slot 110. The later one replaces the kind and also the row, column and
// location, so a slot describes itself from the side of the entry that set it last.
TEST(WallLattice, TheLaterEntryOnASharedSlotActsAgain) {
    LevelBlueprint level;
    addWall(level, 2, 3, Direction::DownRight, WallKind::Temporary);
    addWall(level, 3, 4, Direction::UpLeft, WallKind::Eternal);
    BoardModel board = buildBoard(level);
    const Wall& slot = board.walls(110);
    EXPECT_EQ(slot._type, WallKind::Eternal);
    EXPECT_EQ(slot.row, 3);
    EXPECT_EQ(slot.col, 4);
    EXPECT_EQ(slot.location, Direction::UpLeft);
    EXPECT_EQ(slot.name(), "wall");
    EXPECT_FALSE(slot._pass);
}

TEST(WallLattice, WallsAreIgnoredWithTheSwitchOff) {
    LevelBlueprint level;
    addWall(level, 2, 3, Direction::Right, WallKind::Eternal);
    // The wall entry stays in the blueprint; only the switch decides that it has no effect.
    level.walls_mechanic = false;
    BoardModel board = buildBoard(level);
    EXPECT_TRUE(step(board, {2, 3}, {2, 4}));
}

// Each row puts one wall on cell (3, 3) and tries one step. A corner slot stops both diagonals
// because they cross in it: DownRight of (3, 3) and DownLeft of (3, 4) are both slot 144. For an
// Invisible wall the list names directions of movement, so with Right listed the step from (3, 4)
// to (3, 3) is refused as a move Left. An empty list refuses nothing.
TEST(AccessRule, WallsBridgesAndInvisibleSlots) {
    struct Row {
        const char* what;
        Direction where;
        WallKind type;
        std::vector<Direction> passes;
        Cell from, to;
        bool allowed;
    };
    const Row table[] = {
        {"no wall", Direction::Right, WallKind::Default, {}, {3, 3}, {3, 4}, true},
        {"eternal side, forward", Direction::Right, WallKind::Eternal, {}, {3, 3}, {3, 4}, false},
        {"eternal side, back", Direction::Right, WallKind::Eternal, {}, {3, 4}, {3, 3}, false},
        {"eternal side, other side free", Direction::Right, WallKind::Eternal, {}, {3, 3}, {3, 2}, true},
        {"temporary side", Direction::Down, WallKind::Temporary, {}, {4, 3}, {3, 3}, false},
        {"corner wall, its diagonal", Direction::DownRight, WallKind::Temporary, {}, {3, 3}, {4, 4}, false},
        {"corner wall, the crossing diagonal", Direction::DownRight, WallKind::Temporary, {}, {3, 4}, {4, 3}, false},
        {"corner wall, crossing diagonal back", Direction::DownRight, WallKind::Eternal, {}, {4, 3}, {3, 4}, false},
        {"corner wall leaves the sides", Direction::DownRight, WallKind::Eternal, {}, {3, 3}, {3, 4}, true},
        {"bridge on a corner", Direction::DownRight, WallKind::Bridge, {}, {3, 3}, {4, 4}, true},
        {"bridge on a corner, back", Direction::DownRight, WallKind::Bridge, {}, {4, 4}, {3, 3}, true},
        {"bridge on a side has no effect", Direction::Right, WallKind::Bridge, {}, {3, 3}, {3, 4}, true},
        {"invisible, listed direction", Direction::Right, WallKind::Invisible, {Direction::Right}, {3, 3}, {3, 4}, true},
        {"invisible, one way", Direction::Right, WallKind::Invisible, {Direction::Right}, {3, 4}, {3, 3}, false},
        {"invisible, empty list", Direction::Right, WallKind::Invisible, {}, {3, 4}, {3, 3}, true},
        {"invisible corner, diagonal listed", Direction::DownRight, WallKind::Invisible, {Direction::UpLeft}, {4, 4}, {3, 3}, true},
        {"invisible corner, other diagonal", Direction::DownRight, WallKind::Invisible, {Direction::UpLeft}, {4, 3}, {3, 4}, false},
    };
    for (const Row& row : table) {
        LevelBlueprint level;
        // Must be on, since wall entries are ignored otherwise and the refused rows would pass.
        level.walls_mechanic = true;
        WallEntry wall{3, 3, row.where, row.type, {}};
        for (Direction d : row.passes) wall.passage.add(d);
        level.wall.push_back(wall);
        BoardModel board = buildBoard(level);
        EXPECT_EQ(step(board, row.from, row.to), row.allowed) << row.what;
    }
}

// Only the target's obstacle code counts, so a piece on a closed cell is not held back by its own
// code. Nailed closes a cell and Spoiled does not, as set up by the two entries.
TEST(AccessRule, TargetMustBeAnOpenNeighbourOnTheBoard) {
    LevelBlueprint level;
    level.piece.push_back({2, 2, 1, PieceState::Nailed, 0});
    level.piece.push_back({2, 3, 1, PieceState::Spoiled, 0});
    BoardModel board = buildBoard(level);
    EXPECT_FALSE(step(board, {2, 1}, {2, 2}));  // code "blocker"
    EXPECT_TRUE(step(board, {2, 2}, {2, 1}));   // the origin's code is not asked
    EXPECT_TRUE(step(board, {2, 4}, {2, 3}));   // a spoiled cell stays open
    EXPECT_FALSE(step(board, {0, 0}, {-1, 0})); // off the board
    EXPECT_FALSE(step(board, {0, 0}, {0, 2}));  // not a neighbour
    // Staying in place is not a step, even though the cell is open and on the board.
    EXPECT_FALSE(step(board, {0, 0}, {0, 0}));
}

// Breaking takes two calls: check_on_destroy only marks the wall, which still blocks, and
// destroy_walls then resets its kind to Default. From there the slot behaves as if it had no wall.
TEST(AccessRule, BrokenTemporaryWallsPassAgain) {
    LevelBlueprint level;
    addWall(level, 3, 3, Direction::Right, WallKind::Temporary);
    addWall(level, 5, 5, Direction::Right, WallKind::Eternal);
    BoardModel board = buildBoard(level);
    // This has to be a reference into the board, because the later steps must see the changes made
    // to the wall.
    Wall& temporary = board.wallOf(3, 3, Direction::Right);
    EXPECT_FALSE(temporary.check_on_destroy()); // marked, not broken yet
    EXPECT_TRUE(temporary._can_be_destroyed);
    EXPECT_FALSE(step(board, {3, 3}, {3, 4}));
    EXPECT_TRUE(temporary.destroy_walls());
    EXPECT_TRUE(step(board, {3, 3}, {3, 4}));
    EXPECT_EQ(temporary._type, WallKind::Default);
    EXPECT_FALSE(temporary.destroy_walls()); // breaks once

    Wall& eternal = board.wallOf(5, 5, Direction::Right);
    // An eternal wall cannot be marked, not even with the argument set, and goes on blocking.
    EXPECT_FALSE(eternal.check_on_destroy(true));
    EXPECT_FALSE(step(board, {5, 5}, {5, 6}));
}

// A temporary wall marks every cell whose slots reach it (two for a side, four for a
// corner), and only those: a taken cell outside the mask skips its wall slots.
TEST(AccessRule, TemporaryWallCellsAreTheCellsAroundEachTemporarySlot) {
    struct Case {
        const char* name;
        Direction where;
        WallKind type;
        std::vector<Cell> cells;
    };
    // UpLeft of (3, 3) is slot 102 + 6 = 108, which is also DownRight of (2, 2) at 68 + 4 + 36.
    // Hence the four cells listed for the corner.
    const Case cases[] = {
        {"side", Direction::Right, WallKind::Temporary, {{3, 3}, {3, 4}}},
        {"corner", Direction::UpLeft, WallKind::Temporary, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
        {"eternal", Direction::Right, WallKind::Eternal, {}},
    };
    for (const Case& c : cases) {
        LevelBlueprint level;
        addWall(level, 3, 3, c.where, c.type);
        BoardModel board = buildBoard(level);
        // Starts empty, so the eternal case, which lists no cells, expects a mask of 0.
        CellMask want = 0;
        for (Cell cell : c.cells) want |= cellBit(cell.row, cell.col);
        EXPECT_EQ(board.temporaryWallCells(), want) << c.name;
    }
}
