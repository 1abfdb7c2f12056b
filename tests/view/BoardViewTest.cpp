// The board view: layers and pictures as the model holds them, the touch wiring into the chain
// input, and pictures that still match the model after a scripted run of moves.
#include "ViewFixture.h"

#include "core/view/CellGeometry.h"
#include "core/view/TileView.h"
#include "platform/display/Image.h"

#include <gtest/gtest.h>

namespace core::view::test {
namespace {

using core::test::cells;
using core::test::levelJson;
using core::test::Rows;
using core::test::setPiece;

// Several tests rely on this layout: the three blues at (7,0) to (7,2) are the chain they drag,
// and `#` at (6,3) is the hole whose neighbour draws a border line.
const Rows kMixed{"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB", "PBGRYPBG", "BGRYPBGR", "GRY#PBGR", "BBBRYPBG"};

// The picture the model's item of a cell should show, and whether it should be seen.
std::string expectedPicture(const Item& item) { return ViewAssets::itemTextureName(item.itemType(), item.itemColor()); }

// Every cell's item view shows the model's item, at the cell's corner, seen when the model
// says so; and no view is left over.
void expectViewMatchesModel(const Level& level, const BoardModel& board, BoardView& view) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        const Cell c = cellAt(i);
        const Item& item = board.pieces(c.row, c.col);
        // The view is looked up by the item's id and not by its cell, so the position checks below
        // prove that the view moved along with its item.
        ItemView* picture = view.itemView(item.id);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller
        // carries on with its next step.
        ASSERT_NE(picture, nullptr) << "cell " << c.row << "," << c.col;
        EXPECT_EQ(picture->pictureName(), expectedPicture(item)) << "cell " << c.row << "," << c.col;
        EXPECT_EQ(picture->clipShown(), item.visible && !item.isDead()) << "cell " << c.row << "," << c.col;
        EXPECT_FLOAT_EQ(picture->x(), float(cellX(c.col)));
        EXPECT_FLOAT_EQ(picture->y(), float(cellY(c.row)));
        // The type counts while the `blocker` flag is set; with the flag off the view must show
        // Default, whatever type the model still holds.
        EXPECT_EQ(view.blockerAt(c.row, c.col).kind(),
                  board.blockers(c.row, c.col).blocker ? board.blockers(c.row, c.col).type : BlockerKind::Default);
    }
    // Each cell has already been matched to a view, so a higher count means that a view outlived
    // its item. The hole is counted too, since its cell also holds an item.
    EXPECT_EQ(view.itemViewCount(), std::size_t(CELL_COUNT));
    (void)level;
}

// Gives each test its own ViewWorld, because gtest builds a new fixture object per test. A skip in
// SetUp keeps the test body from running, so the tests may take the baked pictures for granted.
class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    }
    ViewWorld world;
};

TEST_F(BoardViewTest, LayersStandBottomToTopWithTheLowFiveClippedAndOnlyPiecesTouchable) {
    auto level = world.makeLevel(levelJson(kMixed, {{"blue", 10}}));
    BoardView& view = level->boardView();
    // The position in this list is the expected child index, lowest layer first. Index 5 is the
    // blockers layer, so the `i < 5` check below covers tiles, track, boats, links and pieces.
    // Inserting a layer shifts that limit.
    const std::vector<std::shared_ptr<platform::Sprite>> order{
        view.tilesContainer,  view.trackContainer,    view.boatsContainer, view.linksContainer,
        view.piecesContainer, view.blockersContainer, view.wallsContainer, view.swiped_pieces_container,
        view.particlesContainer, view.balloonContainer};
    ASSERT_EQ(level->game_field_container->numChildren(), int(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(level->game_field_container->getChildAt(int(i)), order[i]) << "layer " << i;
        EXPECT_EQ(order[i]->clipRect().has_value(), i < 5) << "layer " << i;
        EXPECT_EQ(order[i]->touchable(), order[i] == view.piecesContainer) << "layer " << i;
    }
    const auto clip = *view.piecesContainer->clipRect();
    // Eight cells of 135 units make 1080, so the clip is as wide and as high as the board.
    EXPECT_EQ(clip.width, 1080.0f);
    EXPECT_EQ(clip.height, 1080.0f);
    EXPECT_FLOAT_EQ(level->game_field_container->x(), 0.0f);
    EXPECT_FLOAT_EQ(level->game_field_container->y(), 675.0f);
}

TEST_F(BoardViewTest, SetOnFieldShowsTilesBlockersAndWallsAtTheirCells) {
    auto file = levelJson(kMixed, {{"blue", 10}});
    file["level"]["blockers_mechanics"] = true;
    file["level"]["walls_mechanic"] = true;
    // The last argument is the number of hits: the box with 3 shows its counter, while the box
    // with 1 shows none, as the table further down expects.
    setPiece(file, 0, 0, "blocker", 3);
    setPiece(file, 0, 1, "blocker", 1);
    setPiece(file, 1, 0, "frozen");
    setPiece(file, 1, 1, "nailed");
    setPiece(file, 2, 2, "spoiled_sound");
    // Each entry names a cell and one of its sides or corners. The five entries cover both wall
    // pictures, a bridge on a corner, a bridge on a side and an invisible wall, which end up with
    // different views.
    file["level"]["wall"] = {{{"row", 3}, {"col", 3}, {"location", "up"}, {"type", "wall_temporary"}},
                             {{"row", 3}, {"col", 3}, {"location", "left"}, {"type", "wall_eternal"}},
                             {{"row", 4}, {"col", 4}, {"location", "down right"}, {"type", "bridge"}},
                             {{"row", 5}, {"col", 5}, {"location", "right"}, {"type", "bridge"}},
                             {{"row", 5}, {"col", 6}, {"location", "up"}, {"type", "invisible"}}};
    auto level = world.makeLevel(file);
    BoardView& view = level->boardView();

    struct Case {
        int row, col;
        BlockerKind kind;
        bool counter;
    };
    for (Case c : {Case{0, 0, BlockerKind::Box, true}, Case{0, 1, BlockerKind::Box, false},
                   Case{1, 0, BlockerKind::Frozen, false}, Case{1, 1, BlockerKind::Nailed, false},
                   Case{2, 2, BlockerKind::Spoiled, false}, Case{3, 3, BlockerKind::Default, false}}) {
        BlockerView& blocker = view.blockerAt(c.row, c.col);
        EXPECT_EQ(blocker.kind(), c.kind) << c.row << "," << c.col;
        EXPECT_EQ(blocker.counterShown(), c.counter) << c.row << "," << c.col;
        EXPECT_FLOAT_EQ(blocker.x(), float(cellX(c.col)));
        EXPECT_FLOAT_EQ(blocker.y(), float(cellY(c.row)));
    }
    EXPECT_EQ(view.blockerAt(0, 0).counterText(), "3");

    // A hole has no tile picture; its neighbours draw a border line toward it.
    auto* hole = dynamic_cast<TileView*>(view.tilesContainer->getChildAt(cellIndex(6, 3)).get());
    // The tile layer keeps its children in cell index order, which lets a cell index serve as a
    // child index. The cast gives null if another kind of sprite stands there.
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->numChildren(), 0);
    auto* beside = dynamic_cast<TileView*>(view.tilesContainer->getChildAt(cellIndex(6, 2)).get());
    ASSERT_NE(beside, nullptr);
    // The cell (6,2) touches no edge of the board, so its one line is the side facing the hole at
    // (6,3).
    EXPECT_EQ(beside->borderLineCount(), 1);
    auto* corner = dynamic_cast<TileView*>(view.tilesContainer->getChildAt(cellIndex(0, 0)).get());
    // The corner cell (0,0) has the board's edge above it and to its left, hence two lines.
    EXPECT_EQ(corner->borderLineCount(), 2);

    // Walls: a side wall turned on "up", a stone wall on "left", a corner bridge; a bridge on
    // a side and an invisible slot draw nothing.
    const BoardModel& board = level->engine().board();
    // Walls are stored by lattice slot, not by cell, so the cell and direction must be turned into
    // a slot before the view or the model is asked.
    WallView* up = view.wallAt(WallLattice::get_walls_position(3, 3, Direction::Up));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->pictureName(), "wall_temporary");
    EXPECT_EQ(up->getChildAt(0)->rotation(), 90.0f);
    // Half of a 135 unit cell is 67.5, so the picture stands at the middle of the cell's top edge.
    EXPECT_FLOAT_EQ(up->getChildAt(0)->x(), 67.5f);
    EXPECT_FLOAT_EQ(up->getChildAt(0)->y(), 0.0f);
    EXPECT_EQ(view.wallAt(WallLattice::get_walls_position(3, 3, Direction::Left))->pictureName(), "wall_eternal");
    WallView* bridge = view.wallAt(WallLattice::get_walls_position(4, 4, Direction::DownRight));
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->pictureName(), "bridge");
    EXPECT_EQ(bridge->getChildAt(0)->rotation(), 45.0f);
    // A bridge on a side gets no view at all, while the invisible wall below has a view with an
    // empty picture name. Code that calls `wallAt` must therefore be ready for null.
    EXPECT_EQ(view.wallAt(WallLattice::get_walls_position(5, 5, Direction::Right)), nullptr);
    WallView* invisible = view.wallAt(WallLattice::get_walls_position(5, 6, Direction::Up));
    ASSERT_NE(invisible, nullptr);
    EXPECT_EQ(invisible->pictureName(), "");
    EXPECT_EQ(board.walls(WallLattice::get_walls_position(5, 6, Direction::Up))._type, WallKind::Invisible);
    expectViewMatchesModel(*level, board, view);
}

TEST_F(BoardViewTest, ChainLinksStandOnTheBorderOfThePreviousCell) {
    auto level = world.makeLevel(levelJson(kMixed, {{"blue", 10}}));
    BoardView& view = level->boardView();
    struct Case {
        Cell from, to;
        float x, y, rotation;
    };
    // Offsets are measured from the corner of the cell the chain comes from. Going from (4,4) up
    // to (3,4) puts the link at the middle of the top edge, (67.5, 0); going diagonally to (3,5)
    // puts it on the top right corner, (135, 0), turned by 45 degrees. Up and down share rotation
    // 0.
    for (Case c : {Case{{4, 4}, {3, 5}, 135, 0, 45}, Case{{4, 4}, {3, 4}, 67.5, 0, 0}, Case{{4, 4}, {5, 4}, 67.5, 135, 0},
                   Case{{4, 4}, {4, 3}, 0, 67.5, 270}, Case{{4, 4}, {5, 3}, 0, 135, 225},
                   Case{{4, 4}, {5, 5}, 135, 135, 135}}) {
        // Clears the link of the case before, so that exactly one child is left and index 0 is the
        // link under test.
        view.remove_links();
        // The newly reached cell comes first and the previous one second; swapping the pairs would
        // place the link on the wrong cell's border.
        view.add_link(c.to.row, c.to.col, c.from.row, c.from.col);
        ASSERT_EQ(view.linksContainer->numChildren(), 1);
        auto link = view.linksContainer->getChildAt(0);
        EXPECT_FLOAT_EQ(link->x(), float(cellX(c.from.col)) + c.x);
        EXPECT_FLOAT_EQ(link->y(), float(cellY(c.from.row)) + c.y);
        EXPECT_FLOAT_EQ(link->rotation(), c.rotation);
    }
}

TEST_F(BoardViewTest, DraggingDrawsLinksAndAShortChainIsCancelledWithoutAMove) {
    auto level = world.makeLevel(levelJson(kMixed, {{"blue", 10}}));
    level->start();
    // Touches are sent once the board has come to rest, since the engine turns board touch off
    // while a move plays.
    ASSERT_TRUE(world.settle(*level));
    const BoardView& view = level->boardView();
    // Down on (7, 0), through (7, 1) and (7, 2): two links while the finger is down.
    world.touch(platform::TouchPhase::Began, level->cellCentre(7, 0));
    // The list repeats the cell of the touch down, so the first cell also arrives as a move before
    // the finger goes on.
    for (Cell c : cells({{7, 0}, {7, 1}, {7, 2}})) world.touch(platform::TouchPhase::Moved, level->cellCentre(c.row, c.col));
    EXPECT_EQ(level->engine().chain().pieces_counter, 3);
    // A link joins two neighbouring pieces of the chain, so three pieces give two links, and two
    // pieces give one.
    EXPECT_EQ(view.linksContainer->numChildren(), 2);
    EXPECT_TRUE(level->boardView().viewAt(level->engine().board(), 7, 1)->hintShown());
    // Back onto (7, 1): the last cell leaves the chain with its link.
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 1));
    EXPECT_EQ(level->engine().chain().pieces_counter, 2);
    EXPECT_EQ(view.linksContainer->numChildren(), 1);
    world.touch(platform::TouchPhase::Ended, level->cellCentre(7, 1));
    EXPECT_EQ(view.linksContainer->numChildren(), 0);
    // Touch still being on shows that no move began: a committed move turns it off until the board
    // settles. The 20 moves of the level stay whole as well.
    EXPECT_TRUE(level->engine().touchOn());
    EXPECT_EQ(level->engine().stats().moves_left, 20);
    EXPECT_FALSE(level->boardView().viewAt(level->engine().board(), 7, 0)->hintShown());
}

// A chain under the finger reads at a glance: its pieces glow in their own colour and its links
// take that colour; a piece stepped back off the chain goes dark again.
TEST_F(BoardViewTest, AHeldChainLightsItsPiecesAndLinksInItsColour) {
    auto level = world.makeLevel(levelJson(kMixed, {{"blue", 10}}));
    level->start();
    ASSERT_TRUE(world.settle(*level));
    BoardView& view = level->boardView();
    const BoardModel& board = level->engine().board();
    // Takes the expected colour from the same name and number conversion the game code offers, so
    // the test holds no colour value of its own.
    const std::uint32_t blue = Utils::intToColor(Utils::nameToInt("blue"));
    world.touch(platform::TouchPhase::Began, level->cellCentre(7, 0));
    for (Cell c : cells({{7, 0}, {7, 1}, {7, 2}})) world.touch(platform::TouchPhase::Moved, level->cellCentre(c.row, c.col));
    // Lets half a second pass on the virtual clock, so the glow is checked on a chain that is
    // being held and not just at the moment of the touch.
    world.step(0.5);
    for (Cell c : cells({{7, 0}, {7, 1}, {7, 2}})) {
        const ItemView* piece = view.viewAt(board, c.row, c.col);
        EXPECT_TRUE(piece->hintShown()) << c.col;
        EXPECT_EQ(piece->glowColor(), blue) << c.col;
    }
    ASSERT_EQ(view.linksContainer->numChildren(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(view.linksContainer->getChildAt(i)->color(), blue);

    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 1));
    EXPECT_FALSE(view.viewAt(board, 7, 2)->hintShown());
    // Two pieces are too few for a move, so this lift drops the chain and leaves the board as it
    // was.
    world.touch(platform::TouchPhase::Ended, level->cellCentre(7, 1));
}

TEST_F(BoardViewTest, ADragInterruptedByTheFocusIsDroppedAndItsLiftSpendsNoMove) {
    auto level = world.makeLevel(levelJson(kMixed, {{"blue", 10}}));
    level->start();
    ASSERT_TRUE(world.settle(*level));
    const int moves = level->engine().stats().moves_left;
    world.touch(platform::TouchPhase::Began, level->cellCentre(7, 0));
    for (int c = 0; c < 3; ++c) world.touch(platform::TouchPhase::Moved, level->cellCentre(7, c));
    // The chain must be long enough to count as a move here; with a shorter one the lift below
    // would spend nothing even if losing focus had left the chain in place.
    ASSERT_EQ(level->engine().chain().pieces_counter, 3);
    level->focusLost();
    // Code 0 means that no chain is being held; it becomes 1 once a chain has started.
    EXPECT_EQ(level->engine().chain().code, 0);
    EXPECT_EQ(level->boardView().linksContainer->numChildren(), 0);
    world.touch(platform::TouchPhase::Ended, level->cellCentre(7, 2));
    EXPECT_EQ(level->engine().stats().moves_left, moves);
    EXPECT_TRUE(level->engine().touchOn());
}

TEST_F(BoardViewTest, TheInsetTrimsTheLeftAndRightOfEachCell) {
    auto level = world.makeLevel(levelJson(kMixed, {{"blue", 10}}));
    level->start();
    ASSERT_TRUE(world.settle(*level));
    const platform::Point centre = level->cellCentre(7, 0);
    // 20 units from the cell's left edge lies inside the inset of 27: nothing starts.
    world.touch(platform::TouchPhase::Began, centre);
    // A cell is 135 wide, so the centre minus 67.5 is its left edge. The next move goes to 30
    // units from that edge, just past the inset, and the chain starts there.
    world.touch(platform::TouchPhase::Moved, {centre.x - 67.5f + 20, centre.y});
    EXPECT_EQ(level->engine().chain().code, 0);
    world.touch(platform::TouchPhase::Moved, {centre.x - 67.5f + 30, centre.y});
    EXPECT_EQ(level->engine().chain().code, 1);
    world.touch(platform::TouchPhase::Ended, centre);
}

TEST_F(BoardViewTest, PicturesFollowTheModelThroughAScriptedRunOfMoves) {
    auto file = levelJson(kMixed, {{"blue", 30}, {"red", 30}});
    file["level"]["blockers_mechanics"] = true;
    setPiece(file, 6, 0, "nailed");
    setPiece(file, 6, 1, "blocker", 2);
    // The fixed seed makes the run repeatable: the pieces that fall in, and with them the chains
    // found below, depend on it.
    auto level = world.makeLevel(file, EngineOptions{.seed = 11});
    level->start();
    ASSERT_TRUE(world.settle(*level));
    expectViewMatchesModel(*level, level->engine().board(), level->boardView());
    // The first move breaks the glass ball and hits the box beside the chain.
    world.drag(*level, cells({{7, 0}, {7, 1}, {7, 2}}));
    ASSERT_TRUE(world.settle(*level));
    EXPECT_EQ(level->boardView().blockerAt(6, 0).kind(), BlockerKind::Default);
    // The box was set with 2 hits and one chain beside it takes one, so it still stands, whereas
    // the nailed piece is cleared by a single hit.
    EXPECT_EQ(level->boardView().blockerAt(6, 1).kind(), BlockerKind::Box);
    expectViewMatchesModel(*level, level->engine().board(), level->boardView());
    for (int move = 0; move < 5; ++move) {
        // The chain is asked for anew on each pass, because the move before has changed the board.
        auto chain = hintChain(level->engine());
        ASSERT_EQ(chain.size(), 3u);
        world.drag(*level, chain);
        // Checked before settling, as touch comes back on once the move has finished playing.
        EXPECT_FALSE(level->engine().touchOn()) << "move " << move << " did not commit";
        ASSERT_TRUE(world.settle(*level)) << "move " << move;
        expectViewMatchesModel(*level, level->engine().board(), level->boardView());
        // The pieces taken by a chain are shown as copies in this layer while they fly; a copy
        // left here after settling would stay on the screen.
        EXPECT_EQ(level->boardView().swiped_pieces_container->numChildren(), 0);
    }
    // The first drag and the five in the loop make six moves, and 20 - 6 = 14. The bar's text must
    // agree with the engine's count.
    EXPECT_EQ(level->engine().stats().moves_left, 14);
    EXPECT_EQ(level->progressBar().movesText(), "14");
}

TEST_F(BoardViewTest, TheIdleHintGlowsAfter250IdleFramesAndAChainHidesIt) {
    auto level = world.makeLevel(levelJson(kMixed, {{"blue", 10}}));
    level->start();
    ASSERT_TRUE(world.settle(*level));
    // A copy, so the cells under watch stay the same even if the engine works out its possible
    // moves again.
    const auto hint = level->engine().analyzer().able_moves;
    ASSERT_GE(hint.size(), 3u);
    const BoardModel& board = level->engine().board();
    auto glowing = [&] {
        int n = 0;
        for (Cell c : hint) n += level->boardView().viewAt(board, c.row, c.col)->hintShown() ? 1 : 0;
        return n;
    };
    world.step(200 * kFrame);
    EXPECT_EQ(glowing(), 0);
    // Brings the idle time to 260 frames, a little past the 250 needed, while the 200 before it
    // were clearly too few.
    world.step(60 * kFrame);
    EXPECT_EQ(glowing(), int(hint.size()));
    // Starting a chain takes the hint away.
    world.touch(platform::TouchPhase::Began, level->cellCentre(7, 0));
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 0));
    // One glow is allowed, since the piece just touched lights up for its own chain and may also
    // be one of the hint's cells.
    EXPECT_LE(glowing(), 1);
    world.touch(platform::TouchPhase::Ended, level->cellCentre(7, 0));
}

TEST_F(BoardViewTest, BrokenBlockersAndWallsBurstAndTheBurstsLeaveTheLayerWhenSpent) {
    auto file = levelJson(kMixed, {{"blue", 10}});
    file["level"]["blockers_mechanics"] = true;
    file["level"]["walls_mechanic"] = true;
    setPiece(file, 6, 0, "nailed");
    setPiece(file, 6, 1, "blocker", 3);
    // The wall stands on the right side of (7,2), the last cell of the chain dragged below, so
    // that one move reaches the glass ball, the box and the wall together.
    file["level"]["wall"] = {{{"row", 7}, {"col", 2}, {"location", "right"}, {"type", "wall_temporary"}}};
    auto level = world.makeLevel(file);
    level->start();
    ASSERT_TRUE(world.settle(*level));
    BoardView& view = level->boardView();
    const int slot = WallLattice::get_walls_position(7, 2, Direction::Right);
    ASSERT_NE(view.wallAt(slot), nullptr);
    world.drag(*level, cells({{7, 0}, {7, 1}, {7, 2}}));
    // At the commit: the glass ball breaks, the box shows one hit less and wobbles, the wall breaks.
    EXPECT_EQ(view.blockerAt(6, 0).kind(), BlockerKind::Default);
    // The box keeps its kind and its counter goes from 3 to 2. No time is stepped between the drag
    // and these checks, so the views must change at the commit itself.
    EXPECT_EQ(view.blockerAt(6, 1).kind(), BlockerKind::Box);
    EXPECT_EQ(view.blockerAt(6, 1).counterText(), "2");
    // Right after the commit the slot still has its wall view, marked as broken, so a non-null
    // `wallAt` does not mean that the wall still stands.
    EXPECT_TRUE(view.wallAt(slot)->broken());
    // A lower bound, with the ball and the wall giving one burst each at the least.
    EXPECT_GE(view.particlesContainer->numChildren(), 2);
    for (const char* sound : {"glass_ball_sound", "wooden_wall_sound"})
        EXPECT_NE(std::find(world.sounds.begin(), world.sounds.end(), sound), world.sounds.end()) << sound;
    ASSERT_TRUE(world.settle(*level));
    // Bursts may run on after the board has settled, so three more seconds pass before the layer
    // has to be empty.
    world.step(3.0);
    EXPECT_EQ(view.particlesContainer->numChildren(), 0);
}

TEST_F(BoardViewTest, ALevelTornDownMidMoveLeavesNothingRunning) {
    auto level = world.makeLevel(levelJson(kMixed, {{"blue", 10}}));
    level->start();
    ASSERT_TRUE(world.settle(*level));
    world.drag(*level, cells({{7, 0}, {7, 1}, {7, 2}}));
    // Stops partway through the move, while its animations still have steps waiting on the clock.
    world.step(0.3);
    // Forgets the music events so far, so the whole-list comparison below sees just what the
    // teardown adds.
    world.music.clear();
    level->destroyLevel();
    EXPECT_EQ(world.music, std::vector<std::string>{"stopped"}) << "the level's track stops with it";
    level->removeFromParent();
    // Drops the test's own reference last, after the level has been shut down and taken off the
    // stage. The clock then runs for three seconds, so a callback still pointing at the level
    // would have time to fire.
    level.reset();
    // The frame clock no longer holds the board clock, the run-ups or anything of the level.
    world.step(3.0);
    EXPECT_TRUE(world.juggler->isEmpty()) << world.juggler->size() << " left on the frame clock";
    // Delayed calls are kept apart from the frame clock, so an empty juggler alone would not show
    // that they were cancelled too.
    EXPECT_EQ(world.timers.pendingCount(), 0u);
}

} // namespace
} // namespace core::view::test
