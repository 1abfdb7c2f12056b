/*
 * Tests that the board's running colour counts stay equal to a count made afresh. The early tests
 * take one kind of change each: recolouring, pinning, marking, replacing and swapping. Others
 * check the direction draws for balloons and the calls an observer receives. The last one mixes
 * the changes at random and compares counts, colour cells and open cells with their recomputed
 * values after each step.
 */
#include "BoardFixture.h"

#include "core/board/ItemUpdater.h"

#include <gtest/gtest.h>

#include <random>

using namespace core;
using namespace core::test;

TEST(ColorCounts, RecolouringMovesOneUnitBetweenColours) {
    BoardModel board = boardFromRows(noMoveRows());
    // The pattern starts with B at the top left, which is colour 1; the lines below rely on it.
    ASSERT_EQ(board.pieces(0, 0).itemColor(), 1);
    auto before = board.colorCounts();
    board.pieceFactory(0, 0, ItemState::Default, 3);
    EXPECT_EQ(board.piecesOnField(1), before[1] - 1);
    EXPECT_EQ(board.piecesOnField(3), before[3] + 1);
    // A pinned piece leaves the count of its colour, undoing the unit just gained.
    board.pinItem(0, 0);
    EXPECT_EQ(board.piecesOnField(3), before[3]);
    board.pinItem(0, 0); // pinning twice counts once
    EXPECT_EQ(board.colorCounts(), board.recount());
}

TEST(ColorCounts, ATakenItemCountsUntilItIsRefilled) {
    BoardModel board = boardFromRows(noMoveRows());
    // auto makes a copy here, so the later comparison is with the counts as they were before
    // marking.
    auto before = board.colorCounts();
    board.mark_pieces(3, 3);
    EXPECT_EQ(board.colorCounts(), before);
}

TEST(ColorCounts, ReplacingAnItemMovesItsColour) {
    BoardModel board = boardFromRows(noMoveRows());
    BoardRandom source(1);
    AdvancedRandom random(source);
    ColorId old = board.pieces(2, 2).itemColor();
    // The next colour round the ring of five, never the same one: 2 gives 3, and 5 gives 5 % 5 + 1
    // = 1.
    board.makeBalloon(2, 2, ColorId(old % 5 + 1), random);
    EXPECT_EQ(board.pieces(2, 2).itemType(), ItemKind::Balloon);
    EXPECT_EQ(board.colorCounts(), board.recount());
    board.replaceItem(2, 2, ItemKind::Piece, old);
    EXPECT_EQ(board.colorCounts(), board.recount());
    // Row, column, state, position and fall steps carry over; the identity is new.
    board.addFallStep(4, 4, {4, 4});
    ItemId id = board.pieces(4, 4).id;
    board.replaceItem(4, 4, ItemKind::Paint, 2);
    const Item& paint = board.pieces(4, 4);
    EXPECT_NE(paint.id, id);
    EXPECT_EQ(paint.itemRow, 4);
    // Row 4 times 8 columns plus column 4.
    EXPECT_EQ(paint.itemPosition, 36);
    EXPECT_EQ(paint.animationCoordinates, (std::vector<Cell>{{4, 4}}));
}

// Items exchanged between cells carry every field and list of their own, and the board's
// masks of selected and falling cells follow them; only the row, column and position
// follow the cell. A copied item holds lists of its own.
TEST(ColorCounts, SwappedItemsCarryEveryFieldAndList) {
    BoardModel board = boardFromRows(noMoveRows());
    BoardRandom source(1);
    AdvancedRandom random(source);
    board.makeBalloon(1, 1, 2, random);
    Item& balloon = board.itemAt(1, 1);
    // Values unlike the defaults are set on both items, so a field that the swap forgets shows up
    // as a difference.
    balloon.serialNumber = 7;
    balloon.animationDelay = 0.5;
    balloon.fallsFromAbove = true;
    board.mark_pieces(1, 1);
    board.addFallStep(1, 1, {0, 1});
    board.addFallStep(1, 1, {1, 1});
    balloon.movePath().push_back({1, 2, "", Direction::Right});
    board.replaceItem(5, 5, ItemKind::Paint, 3);
    Item& paint = board.itemAt(5, 5);
    paint.visible = false;
    paint.collectAsUnconnected = true;
    paint.paintedPieces().push_back({4, 4, 1});
    // Copies, not references: after the swap these cells hold the other item.
    const Item balloonBefore = board.pieces(1, 1);
    const Item paintBefore = board.pieces(5, 5);

    board.swapItems({1, 1}, {5, 5});

    // The identity and contents must match the item as it was, while row, column and position must
    // match the cell it now stands in.
    auto expectCarried = [](const Item& got, const Item& want, Cell cell) {
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.itemRow, cell.row);
        EXPECT_EQ(got.itemCol, cell.col);
        EXPECT_EQ(got.itemPosition, cellIndex(cell.row, cell.col));
        EXPECT_EQ(got.itemColor(), want.itemColor());
        EXPECT_EQ(got.itemType(), want.itemType());
        EXPECT_EQ(got.itemState(), want.itemState());
        EXPECT_EQ(got.isSelected(), want.isSelected());
        EXPECT_EQ(got.visible, want.visible);
        EXPECT_EQ(got.collectAsUnconnected, want.collectAsUnconnected);
        EXPECT_EQ(got.fallsFromAbove, want.fallsFromAbove);
        EXPECT_EQ(got.animationDelay, want.animationDelay);
        EXPECT_EQ(got.animationCoordinates, want.animationCoordinates);
        EXPECT_EQ(got.direction, want.direction);
        EXPECT_EQ(got.serialNumber, want.serialNumber);
        ASSERT_EQ(got.movePath().size(), want.movePath().size());
        for (std::size_t i = 0; i < got.movePath().size(); ++i)
            EXPECT_EQ(got.movePath()[i].col, want.movePath()[i].col);
        ASSERT_EQ(got.paintedPieces().size(), want.paintedPieces().size());
        for (std::size_t i = 0; i < got.paintedPieces().size(); ++i)
            EXPECT_EQ(got.paintedPieces()[i].color, want.paintedPieces()[i].color);
    };
    expectCarried(board.pieces(5, 5), balloonBefore, {5, 5});
    expectCarried(board.pieces(1, 1), paintBefore, {1, 1});
    EXPECT_EQ(board.colorCounts(), board.recount());
    // Only the balloon was marked and given fall steps, so each mask must hold its new cell and no
    // longer (1, 1).
    EXPECT_EQ(board.selectedCells(), cellBit(5, 5));
    EXPECT_EQ(board.fallingCells(), cellBit(5, 5));
    // The copies taken before keep their own lists.
    board.itemAt(1, 1).paintedPieces().clear();
    EXPECT_EQ(paintBefore.paintedPieces().size(), 1u);
    EXPECT_EQ(balloonBefore.movePath().size(), 1u);
}

TEST(ColorCounts, BalloonDirectionsAreDrawnUniformly) {
    const Direction byDraw[] = {Direction::UpLeft, Direction::UpRight, Direction::Left, Direction::Right,
                                Direction::Down, Direction::DownLeft, Direction::DownRight, Direction::Up};
    for (int k = 0; k < 8; ++k) {
        BoardModel board = boardFromRows(noMoveRows());
        // Each draw is the middle of one eighth of the range from 0 to 1, clear of the borders: k
        // = 0 gives 0.0625 and must pick UpLeft, k = 7 gives 0.9375 and must pick Up.
        ScriptedRandom source({(k + 0.5) / 8});
        AdvancedRandom random(source);
        board.makeBalloon(1, 1, 2, random);
        EXPECT_EQ(board.pieces(1, 1).direction, byDraw[k]) << k;
    }
}

namespace {

// Counts the calls by kind and ignores what they carry.
class Recorder final : public BoardObserver {
public:
    int colored = 0, pinned = 0, replaced = 0;
    void itemColored(Cell, const Item&) override { ++colored; }
    void itemPinned(Cell, const Item&) override { ++pinned; }
    void itemReplaced(Cell, ItemId, const Item&) override { ++replaced; }
};

} // namespace

TEST(ColorCounts, ThePresenterHearsOfEveryChange) {
    BoardModel board = boardFromRows(noMoveRows());
    Recorder recorder;
    // Attached after the board is built, so the counts cover only the four changes below.
    board.setObserver(&recorder);
    board.pieceFactory(0, 0, ItemState::Default, 2);
    board.recolor(0, 1, 3);
    board.pinItem(0, 2);
    board.replaceItem(0, 3, ItemKind::Paint, 4);
    // One from pieceFactory and one from recolor. The replacement brings a new colour too, but is
    // reported only as a replacement.
    EXPECT_EQ(recorder.colored, 2);
    EXPECT_EQ(recorder.pinned, 1);
    EXPECT_EQ(recorder.replaced, 1);
}

namespace {

// The cells whose code is "default", read from the codes.
CellMask openByCode(const BoardModel& board) {
    CellMask open = 0;
    // Bit i stands for row i / 8 and column i % 8. The 1 is widened to CellMask before the shift,
    // as an int is too narrow for 64 cells.
    for (int i = 0; i < CELL_COUNT; ++i)
        if (board.obstacles(i / 8, i % 8) == Obstacle::Default) open |= CellMask(1) << i;
    return open;
}

} // namespace

// Counts, colour cells and open cells equal a recount after any sequence of recolour, pin,
// replace, repaint, swap and refill.
TEST(ColorCounts, PropertyCountsEqualARecount) {
    // A fixed seed makes a failure repeatable with the same standard library; the distribution may
    // draw differently in another.
    std::mt19937 rng(424242);
    // Gives 0 to n - 1; the distribution includes both of its bounds.
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int round = 0; round < 60; ++round) {
        LevelBlueprint level;
        // Up to five holes, then up to five nailed pieces. Cells are drawn independently, so one
        // may be listed twice or be both.
        for (int i = below(6); i > 0; --i) level.tile.push_back({below(8), below(8), TileState::Dead, 0, false});
        for (int i = below(6); i > 0; --i) level.piece.push_back({below(8), below(8), NO_COLOR, PieceState::Nailed, 0});
        BoardRandom source{static_cast<unsigned long long>(round)};
        AdvancedRandom random(source);
        BoardModel board;
        board.create(level, random);
        ItemUpdater updater;
        updater.tasks = {ColorId(below(5) + 1)};
        for (int op = 0; op < 80; ++op) {
            int r = below(8), c = below(8);
            ColorId color = ColorId(below(5) + 1);
            // Gives 0 to 7, so the default branch is the eighth operation, the refill.
            switch (below(8)) {
            case 0: board.pieceFactory(r, c, ItemState::Default, color); break;
            case 1: board.pieceFactory(r, c, ItemState::Default, random); break;
            case 2: board.pinItem(r, c); break;
            case 3: board.replaceItem(r, c, ItemKind(below(3)), color); break;
            case 4: {
                // The raccoon's repaint: a paint item recolours a few pieces, then undoes it.
                board.replaceItem(r, c, ItemKind::Paint, color);
                for (int k = below(4); k > 0; --k) {
                    int pr = below(8), pc = below(8);
                    // The present colour is saved before the recolour. A cell may be drawn twice,
                    // or be the paint's own; a second entry then holds the colour given by the
                    // first.
                    board.itemAt(r, c).paintedPieces().push_back({pr, pc, board.pieces(pr, pc).itemColor()});
                    board.recolor(pr, pc, color);
                }
                // About half of the repaints are left in place, so later operations also meet
                // paint items that still hold a list.
                if (below(2)) board.undoPaint(r, c);
                break;
            }
            case 5: board.recolor(r, c, color); break;
            // Both cells may be the same, so a swap of an item with itself is covered too.
            case 6: board.swapItems({r, c}, {below(8), below(8)}); break;
            default: {
                std::vector<Cell> holes;
                for (int k = below(5) + 1; k > 0; --k) {
                    Cell h{below(8), below(8)};
                    // Only open cells are taken. The list can therefore be empty, and it can name
                    // a cell twice; the counts must hold in both cases.
                    if (board.obstacles(h.row, h.col) == Obstacle::Default) holes.push_back(h);
                }
                // The refill runs as a sequence: the cells are marked, the task colours updated,
                // the holes collected, the numbers reset and new pieces made.
                for (Cell h : holes) board.mark_pieces(h.row, h.col);
                updater.compareItemWithTasks(color, board);
                board.collectHoles(holes);
                board.reset_pieces_numbers();
                board.rebuildPiece(holes, updater, random);
                break;
            }
            }
            // Checked after each operation and not once per round, so the message names the very
            // step that broke the counts.
            ASSERT_EQ(board.colorCounts(), board.recount()) << "round " << round << " op " << op;
            ASSERT_EQ(board.colorCells(), board.recountCells()) << "round " << round << " op " << op;
            ASSERT_EQ(board.openCells(), openByCode(board)) << "round " << round << " op " << op;
        }
    }
}
