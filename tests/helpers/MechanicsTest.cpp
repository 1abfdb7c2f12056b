// The three helpers' actions on small boards: the dog's balloon paths, the raccoon's repaint
// and its undo, the turtle's volley.
#include "core/BoardFixture.h"
#include "core/board/MechanicsUtils.h"
#include "core/board/Rules.h"
#include "core/move/HelperItems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace core::test {
namespace {

// The colour follows row plus column, modulo 5, so side neighbours differ. There are no holes,
// walls or boxes, so any obstacle in a test is one it added itself.
const Rows kOpen{"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB", "PBGRYPBG", "BGRYPBGR", "GRYPBGRY", "RYPBGRYP"};

// One expected step: the cell the balloon ends in and the heading it took to get there.
struct Way {
    int row, col;
    Direction direction;
};

// Compares field by field because the path holds BalloonStep and the expectation holds Way. The
// sizes are compared first, which keeps the indexing below in range.
MATCHER_P(SameWay, expected, "") {
    if (arg.size() != expected.size()) return false;
    for (std::size_t i = 0; i < arg.size(); ++i)
        if (arg[i].row != expected[i].row || arg[i].col != expected[i].col ||
            arg[i].direction != expected[i].direction)
            return false;
    return true;
}

using D = Direction;

// A balloon keeps its heading until the next cell is closed, then draws a new one from the open
// ways and keeps that. From (2, 3) going up it enters (1, 3) and (0, 3), where the edge stops it.
// Draw 0 then turns it right along the top row, while 0.99 turns it down-right.
TEST(BalloonPath, StepsPowerTimesAndBouncesWhereTheWayIsClosed) {
    struct Case {
        const char* what;
        Rows rows;
        // Adds the obstacle to the level before the board is built; empty when the rows alone are
        // enough.
        std::function<void(LevelBlueprint&)> shape;
        // The start is not part of the path, whose first entry is the cell after the first step.
        Cell start;
        Direction heading;
        int power;
        double draw; // every bounce draws this: 0 takes the first open way, 0.99 the last
        std::vector<Way> path;
    };
    const Case cases[] = {
        {"the top edge, first way", kOpen, {}, {2, 3}, D::Up, 5, 0,
         {{1, 3, D::Up}, {0, 3, D::Up}, {0, 4, D::Right}, {0, 5, D::Right}, {0, 6, D::Right}}},
        {"the top edge, last way", kOpen, {}, {2, 3}, D::Up, 4, 0.99,
         {{1, 3, D::Up}, {0, 3, D::Up}, {1, 4, D::DownRight}, {2, 5, D::DownRight}}},
        {"a corner", kOpen, {}, {0, 0}, D::UpLeft, 2, 0, {{0, 1, D::Right}, {0, 2, D::Right}}},
        {"a wall", kOpen, [](LevelBlueprint& l) { addWall(l, 4, 4, D::Right, WallKind::Eternal); }, {4, 4}, D::Right,
         1, 0, {{3, 4, D::Up}}},
        {"a wooden box", kOpen, [](LevelBlueprint& l) { setState(l, 3, 4, PieceState::Box, 2); }, {4, 4}, D::Up, 1, 0,
         {{3, 3, D::UpLeft}}},
        // A corridor of two cells: the only way out is the way back, taken as often as needed.
        {"the way back", {"BB######", "########", "########", "########", "########", "########", "########",
                          "########"},
         {}, {0, 1}, D::Right, 3, 0.5, {{0, 0, D::Left}, {0, 1, D::Right}, {0, 0, D::Left}}},
        // Nowhere to go: the balloon waits out its steps in its cell, so the path is still whole.
        {"a dead end", {"B#######", "########", "########", "########", "########", "########", "########",
                        "########"},
         {}, {0, 0}, D::Down, 3, 0, {{0, 0, D::Down}, {0, 0, D::Down}, {0, 0, D::Down}}},
        {"power 0", kOpen, {}, {3, 3}, D::Up, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBlueprint level = blueprintFromRows(c.rows);
        if (c.shape) c.shape(level);
        BoardModel board = buildBoard(level);
        // The script is empty, so the draws come from c.draw and the case decides which open way
        // is taken.
        ScriptedRandom draws({}, c.draw);
        AdvancedRandom random(draws);
        EXPECT_THAT(balloon_path(board, c.start, c.heading, c.power, random), SameWay(c.path));
    }
}

TEST(BalloonPath, EveryStepIsAnOpenNeighbourOfTheLastOnAnyBoard) {
    // Seeded boards with holes and boxes: each step moves to a neighbour it may enter, or
    // stays only when no neighbour is open, and the path always has `power` steps.
    for (unsigned long long seed = 1; seed <= 40; ++seed) {
        BoardRandom source(seed);
        AdvancedRandom shape(source);
        LevelBlueprint level = blueprintFromRows(kOpen);
        // Odd turns add a hole and even turns a box, so there are at most seven of each: a cell
        // may be drawn twice, and the start cell is left free so the balloon has somewhere to
        // stand.
        for (int i = 0; i < 14; ++i) {
            const int r = shape.randomIntegerInArange(7, 0), c = shape.randomIntegerInArange(7, 0);
            if (r == 4 && c == 4) continue;
            if (i % 2) addHole(level, r, c);
            else setState(level, r, c, PieceState::Box, 1);
        }
        BoardModel board = buildBoard(level, seed);
        // The seeds 1 to 40 go through the eight headings five times each.
        const auto path = balloon_path(board, {4, 4}, D(seed % 8), 12, shape);
        ASSERT_EQ(path.size(), 12u);
        Cell at{4, 4};
        for (const BalloonStep& step : path) {
            // An unchanged cell is right only when no way out exists. Without this check a balloon
            // that never moved would pass.
            if (step.row == at.row && step.col == at.col) {
                EXPECT_TRUE(MechanicsUtils::searchForAnotherWay(board, at.row, at.col, std::nullopt).empty());
            } else {
                EXPECT_TRUE(check_piece_for_access(board, step.row, step.col, at.row, at.col)) << "seed " << seed;
            }
            // Each step is judged from the cell before it, so this must come after the checks.
            at = {step.row, step.col};
        }
    }
}

// ---- The raccoon's repaint -------------------------------------------------------------

std::string colours(const BoardModel& board) {
    // One letter for each cell, row by row, so comparing two strings compares the whole board. The
    // colour is the index into the letters: 1 is B, 3 is R and 0 is a space.
    std::string out;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) out += " BGRYP"[board.pieces(r, c).itemColor()];
    return out;
}

// A power of n repaints the first n cells of one fixed order. Cells already repainted are passed
// over without using up power: at power 12 the cell above the paint adds only (1, 3), (1, 2) and
// (1, 4), then the cell below adds (5, 3).
TEST(RaccoonRepaint, NeighboursInTurnUpDownRightLeftThenTheCornersThenAroundTheFourSides) {
    struct Case {
        int power;
        std::vector<Cell> repainted; // in order
    };
    // A red paint at (3, 3) on a board of blue pieces.
    const Rows blue{"BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB"};
    const Case cases[] = {
        {3, {{2, 3}, {4, 3}, {3, 4}}},
        {8, {{2, 3}, {4, 3}, {3, 4}, {3, 2}, {2, 2}, {4, 4}, {4, 2}, {2, 4}}},
        // Past the eight: around the cell above (its up, then its up-left and up-right), then below.
        {12, {{2, 3}, {4, 3}, {3, 4}, {3, 2}, {2, 2}, {4, 4}, {4, 2}, {2, 4}, {1, 3}, {1, 2}, {1, 4}, {5, 3}}},
        // All of the 5 x 5 square but its four corners and the paint itself.
        {40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        BoardModel board = buildBoard(blueprintFromRows(blue));
        board.replaceItem(3, 3, ItemKind::Paint, 3);
        raccoonMechanic(board, 3, 3, c.power);
        const auto& painted = board.pieces(3, 3).paintedPieces();
        // Power 40 is more than the reach. The rings around the four side neighbours cover rows 1
        // to 5 by columns 2 to 4 and rows 2 to 4 by columns 1 to 5, which is 21 cells with the
        // paint itself, so 20 are repainted.
        if (c.power == 40) {
            EXPECT_EQ(painted.size(), 20u);
            for (const PaintedPiece& p : painted) {
                EXPECT_LE(std::abs(p.row - 3), 2);
                EXPECT_LE(std::abs(p.col - 3), 2);
                EXPECT_FALSE(std::abs(p.row - 3) == 2 && std::abs(p.col - 3) == 2) << "a corner";
            }
        } else {
            ASSERT_EQ(painted.size(), c.repainted.size());
            for (std::size_t i = 0; i < painted.size(); ++i) {
                EXPECT_EQ(painted[i].row, c.repainted[i].row) << i;
                EXPECT_EQ(painted[i].col, c.repainted[i].col) << i;
                // The list keeps the colour a piece had before, blue here, while the board already
                // shows the new one. The undo needs the old colour.
                EXPECT_EQ(painted[i].color, 1);
            }
        }
        for (const PaintedPiece& p : painted) EXPECT_EQ(board.pieces(p.row, p.col).itemColor(), 3);
        // The running colour counts must follow each repaint, so they are compared with a fresh
        // count of the board.
        EXPECT_EQ(board.colorCounts(), board.recount());
    }
}

TEST(RaccoonRepaint, OnlyLivePlainPiecesOfAnotherColourAndUndoRestoresExactly) {
    // A red paint at (1, 1): holes, a pinned open-water cell, a balloon, another paint and red
    // pieces around it; only the blue and green plain pieces change.
    Rows rows{"#BR.....", "GRY.....", "#G......", "........", "........", "........", "........", "........"};
    LevelBlueprint level = blueprintFromRows(rows);
    level.river_mechanics = true;
    level.transporter.push_back({2, 1, 0, false, std::nullopt, true});
    BoardModel board = buildBoard(level);
    // The rest of the test relies on this cell being pinned, so it stops here if the level did not
    // make it so.
    ASSERT_TRUE(board.pieces(2, 1).isDead()) << "open water pins its piece";
    board.replaceItem(1, 1, ItemKind::Paint, 3);
    board.replaceItem(0, 1, ItemKind::Balloon, 1);
    board.replaceItem(1, 2, ItemKind::Paint, 4);
    // Taken after the items are placed and before the repaint, so it is exactly the state the undo
    // must return to.
    const std::string before = colours(board);

    // Near this corner part of the 5 x 5 reach lies off the board, so 20 is more than enough: a
    // cell left alone was passed over, not missed for lack of power.
    raccoonMechanic(board, 1, 1, 20);
    std::set<std::pair<int, int>> painted;
    for (const PaintedPiece& p : board.pieces(1, 1).paintedPieces()) painted.insert({p.row, p.col});
    EXPECT_EQ(painted.count({1, 0}), 1u) << "the green piece left of the paint";
    // In turn: two holes, the pinned piece, the balloon, the other paint, and a piece that is red
    // already.
    for (auto [r, c] : {std::pair{0, 0}, {2, 0}, {2, 1}, {0, 1}, {1, 2}, {0, 2}})
        EXPECT_EQ(painted.count({r, c}), 0u) << r << "," << c;
    EXPECT_TRUE(board.pieces(2, 1).isDead());
    EXPECT_EQ(board.colorCounts(), board.recount());

    board.undoPaint(1, 1);
    EXPECT_EQ(colours(board), before);
    EXPECT_TRUE(board.pieces(1, 1).paintedPieces().empty());
    EXPECT_EQ(board.colorCounts(), board.recount());
    // The first undo emptied the list of painted pieces, so there is nothing left to put back.
    board.undoPaint(1, 1); // a second undo changes nothing
    EXPECT_EQ(colours(board), before);
}

// ---- The turtle's volley ---------------------------------------------------------------

TEST(TurtleVolley, ShotsAtDistinctBlockersThenThePointsOnce) {
    // The shots are the smaller of the power and the number of blockers, and points is true only
    // when shots are left over. Three shots at one box give one hit and the points; two shots at
    // two boxes give two hits and no points.
    struct Case {
        const char* what;
        std::vector<std::pair<Cell, int>> boxes; // cell and layers
        int power;
        std::size_t shots;
        bool points;
    };
    const Case cases[] = {
        {"no blocker", {}, 7, 0, true},
        {"one box of two layers, three shots", {{{2, 2}, 2}}, 3, 1, true},
        {"more blockers than shots", {{{0, 0}, 1}, {{3, 5}, 1}, {{6, 6}, 1}}, 2, 2, false},
        {"as many as the shots", {{{0, 0}, 1}, {{3, 5}, 3}}, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBlueprint level = blueprintFromRows(kOpen);
        level.blockers_mechanics = true;
        for (auto [cell, layers] : c.boxes) setState(level, cell.row, cell.col, PieceState::Box, layers);
        BoardModel board = buildBoard(level);
        BoardRandom source(3);
        AdvancedRandom random(source);
        std::vector<BlockerHit> shots;
        EXPECT_EQ(turtleMechanic(board, c.power, random, shots), c.points);
        ASSERT_EQ(shots.size(), c.shots);
        std::set<std::pair<int, int>> aimed;
        for (const BlockerHit& hit : shots) aimed.insert({hit.cell.row, hit.cell.col});
        EXPECT_EQ(aimed.size(), shots.size()) << "each blocker is aimed at once a volley";
        for (auto [cell, layers] : c.boxes) {
            // Which boxes are hit depends on the draws, so with more boxes than shots the ones not
            // aimed at are skipped.
            if (!aimed.count({cell.row, cell.col})) continue;
            // A shot takes one layer. A box of one layer breaks and its cell becomes Default,
            // while a box of three keeps two and stays an obstacle.
            const bool broke = layers == 1;
            EXPECT_EQ(board.blockers(cell.row, cell.col).blocker_counter, layers - 1);
            EXPECT_EQ(board.obstacles(cell.row, cell.col) == Obstacle::Default, broke);
        }
    }
}

TEST(TurtleVolley, TargetsAreDrawnUniformlyFromTheBlockersOfTheStart) {
    LevelBlueprint level = blueprintFromRows(kOpen);
    level.blockers_mechanics = true;
    const std::vector<Cell> boxes{{0, 0}, {1, 5}, {4, 2}, {7, 7}};
    for (Cell b : boxes) setState(level, b.row, b.col, PieceState::Box, 9);
    BoardRandom source(11);
    AdvancedRandom random(source);
    std::map<std::pair<int, int>, int> firsts;
    for (int volley = 0; volley < 400; ++volley) {
        // Each volley gets a new board with all four boxes whole, while the random source lives
        // outside the loop so that the draws differ from volley to volley.
        BoardModel board = buildBoard(level);
        std::vector<BlockerHit> shots;
        turtleMechanic(board, 1, random, shots);
        ASSERT_EQ(shots.size(), 1u);
        ++firsts[{shots[0].cell.row, shots[0].cell.col}];
    }
    // A box that was never hit has no entry in the map, so the loop below would not notice it;
    // this count does.
    ASSERT_EQ(firsts.size(), boxes.size());
    // An even draw gives about 100 hits a box (400 / 4). The bound of 60 leaves room for chance
    // but catches a box that is clearly favoured less.
    for (auto& [cell, n] : firsts) EXPECT_GT(n, 60) << cell.first << "," << cell.second;
}

} // namespace
} // namespace core::test
