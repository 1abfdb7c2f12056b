// Booster effects and helper trails as display helpers: where the magnet stands, how long each
// effect plays before its duplicates travel, the rocket's flight along its way, and trails
// that land and sweep the particles layer.
#include "ViewFixture.h"

#include "core/view/BoosterEffects.h"
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

namespace core::view::test {
namespace {

using core::test::cells;
using core::test::levelJson;
using core::test::Rows;

// Fires booster and helper effects on a test level, steps the clock by hand, and reads the display
// containers between steps to see what has appeared, moved or gone. Colour here depends on (row +
// col) % 5, so equal colours touch only along diagonals running up to the right, and the chains
// below follow them: (4,1), (3,2), (2,3) all sum to 5, which is blue.
const Rows kAny{"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB", "PBGRYPBG", "BGRYPBGR", "GRYPBGRY", "RYPBGRYP"};

TEST(MagnetPlace, BelowElseLeftElseRightWithItsTurn) {
    struct Case {
        int row, col;
        Cell at;
        float rotation;
    };
    // Row 3 has a row beneath it, so the magnet goes to (4,3) unturned. Row 7 is the bottom row:
    // column 3 falls back to the left at 90 degrees, and column 0 has no left neighbour either, so
    // it goes right at 270.
    for (Case c : {Case{3, 3, {4, 3}, 0}, Case{7, 3, {7, 2}, 90}, Case{7, 0, {7, 1}, 270}}) {
        EXPECT_EQ(BoosterEffects::magnetCell(c.row, c.col), c.at) << c.row << "," << c.col;
        EXPECT_FLOAT_EQ(BoosterEffects::magnetRotation(c.row, c.col), c.rotation) << c.row << "," << c.col;
    }
}

TEST(EffectLength, EachKindPlaysBeforeItsLastDuplicateTravels) {
    // A rocket up from row 5 passes 6 cells; the last starts its travel at its sixth step.
    EXPECT_NEAR(BoosterEffects::effectSeconds("rocket_sound", 6), 5 * VELOCITY, 1e-12);
    EXPECT_NEAR(BoosterEffects::effectSeconds("mixer_sound", 0), 1.0, 1e-12);
    EXPECT_NEAR(BoosterEffects::effectSeconds("magnet", 1), 1.5, 1e-12);
    // A name without an effect adds no wait, even with a count of 3.
    EXPECT_EQ(BoosterEffects::effectSeconds("default", 3), 0.0);
}

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so the tests below may
        // rely on the baked assets.
        if (!world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    }
    ViewWorld world;
};

TEST_F(EffectsTest, TheRocketFliesItsWayAndLeavesTheBalloonLayerEmpty) {
    auto level = world.makeLevel(levelJson(kAny, {{"blue", 10}}));
    BoardView& view = level->boardView();
    const auto way = cells({{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}});
    level->boosterEffects().boosters_animation("rocket_sound", 5, 2, way, 1);
    ASSERT_EQ(view.balloonContainer->numChildren(), 1);
    auto rocket = view.balloonContainer->getChildAt(0);
    EXPECT_FLOAT_EQ(rocket->rotation(), 0.0f);
    // Stops one frame short of the sixth step's end, while the rocket is still on the layer to be
    // measured.
    world.step(6 * VELOCITY - kFrame);
    // A display object's y is where its pivot sits, so the pivot is added to the top cell's y; the
    // wide tolerance allows for the frame not yet flown.
    EXPECT_NEAR(rocket->y(), cellY(0) + rocket->pivotY(), 40.0);
    world.step(0.3);
    EXPECT_EQ(view.balloonContainer->numChildren(), 0);
    EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), "rocket_moving_sound"), 6);
}

TEST_F(EffectsTest, AHelperTrailLandsAfterItsParticlesAndSweepsTheParticlesLayer) {
    auto level = world.makeLevel(levelJson(kAny, {{"blue", 10}}));
    BoardView& view = level->boardView();
    bool landed = false;
    // The target is in pixels: column 3 gives x and row 4 gives y.
    level->boosterEffects().helperActionSpline({1053, -270}, {float(cellX(3)), float(cellY(4))}, [&] { landed = true; });
    world.step(0.5);
    EXPECT_FALSE(landed);
    EXPECT_GT(view.particlesContainer->numChildren(), 0);
    world.step(1.0);
    EXPECT_TRUE(landed);
    // Landing and clean-up are separate moments: the particles outlive the callback, and the layer
    // is empty only by 2.6 seconds in all.
    world.step(1.1);
    EXPECT_EQ(view.particlesContainer->numChildren(), 0);
}

TEST_F(EffectsTest, TheTurtlesShotLandsOnItsCell) {
    auto level = world.makeLevel(levelJson(kAny, {{"blue", 10}}));
    // Starting at -1, which is no cell, makes the test fail if the callback never runs.
    int row = -1, col = -1;
    // The shot is aimed by x and y but reports row then column, so x from column 6 and y from row
    // 2 must come back as (2, 6).
    level->boosterEffects().helperActionLinear({1053, -270}, {float(cellX(6)), float(cellY(2))}, [&](int r, int c) {
        row = r;
        col = c;
    });
    world.step(1.0);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 6);
}

TEST_F(EffectsTest, TheDogsBalloonShowsWhenItsTrailArrives) {
    auto file = levelJson(kAny, {{"blue", 30}});
    file["helpers"] = {{{"name", "dog"}, {"grade", {{{"activation", 3}, {"power", 3}}}}}};
    auto level = world.makeLevel(file, EngineOptions{.seed = 6});
    level->start();
    ASSERT_TRUE(world.settle(*level));
    // Three blue pieces charge the dog's blue countdown to 0: it places a balloon.
    world.drag(*level, cells({{4, 1}, {3, 2}, {2, 3}}));
    std::optional<Cell> balloon;
    // Goes frame by frame and stops as soon as the board model holds a balloon. Settling the level
    // here could run past the short time in which the view is still held.
    for (int i = 0; i < 200 && !balloon; ++i) {
        world.frame();
        for (int c = 0; c < CELL_COUNT; ++c)
            if (level->engine().board().pieces(cellAt(c).row, cellAt(c).col).itemType() == ItemKind::Balloon)
                balloon = cellAt(c);
    }
    ASSERT_TRUE(balloon.has_value());
    ItemView* view = level->boardView().viewAt(level->engine().board(), balloon->row, balloon->col);
    ASSERT_NE(view, nullptr);
    // The model changes first: the balloon is already on the board while its view waits for the
    // trail with its clip hidden.
    EXPECT_TRUE(view->held());
    EXPECT_FALSE(view->clipShown());
    world.step(1.6);
    EXPECT_FALSE(view->held());
    EXPECT_TRUE(view->clipShown());
    EXPECT_NE(view->pictureName().find("_balloon"), std::string::npos);
}

TEST_F(EffectsTest, ARainbowBombsDuplicatesCarryItsEffectBeneathAndFadeTheirPiece) {
    auto level = world.makeLevel(levelJson(kAny, {{"blue", 10}}));
    level->start();
    ASSERT_TRUE(world.settle(*level));
    // Must come before the booster move, whose duplicates pick the effect up; it serves that one
    // move, as the end of this test shows.
    level->animation().setBoosterEffect("rainbow_bomb_sound", 4);
    const auto taken = cells({{0, 3}, {1, 2}, {2, 1}});
    ASSERT_TRUE(level->engine().boosterMove(taken, 0.5));
    BoardView& view = level->boardView();
    ASSERT_EQ(view.swiped_pieces_container->numChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        auto duplicate = std::dynamic_pointer_cast<platform::Sprite>(view.swiped_pieces_container->getChildAt(i));
        ASSERT_NE(duplicate, nullptr);
        ASSERT_EQ(duplicate->numChildren(), 3) << "effect, piece and glow";
        // Children are drawn in index order, so the effect at 0 lies beneath the piece at 1 and
        // the glow at 2.
        EXPECT_NE(dynamic_cast<platform::ParticleSystem*>(duplicate->getChildAt(0).get()), nullptr);
        EXPECT_EQ(duplicate->blendMode(), platform::BlendMode::Add);
    }
    // Yellow has no task box: after the effect, the fade's own delay and the glow step, the
    // piece (second from the bottom) stands at 0.7.
    world.step(0.5 + VELOCITY * 2 / 3 + VELOCITY + 2 * kFrame);
    auto first = std::dynamic_pointer_cast<platform::Sprite>(view.swiped_pieces_container->getChildAt(0));
    EXPECT_NEAR(first->getChildAt(1)->alpha(), 0.7, 1e-6);
    ASSERT_TRUE(world.settle(*level));
    // The next booster move has no effect of its own.
    ASSERT_TRUE(level->engine().boosterMove(cells({{7, 7}}), 0));
    // Settling has cleared the earlier duplicates, so index 0 is the new one, with just its piece
    // and glow.
    auto plain = std::dynamic_pointer_cast<platform::Sprite>(view.swiped_pieces_container->getChildAt(0));
    EXPECT_EQ(plain->numChildren(), 2);
}

} // namespace
} // namespace core::view::test
