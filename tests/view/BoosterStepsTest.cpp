// A booster's effect plays its move step by step on the board clock: the rainbow bomb's pieces
// glow one after another, the rocket takes each piece and breaks each obstacle as it passes and
// keeps one duplicate a way cell (transparent where nothing is taken), the magnet's pull fades
// the piece beneath which its glow was laid, a move that takes nothing waits a second, and a
// balloon's copies over cells already taken are transparent.
#include "ViewFixture.h"

#include "core/level/BoosterCells.h"
#include "core/level/BoosterSchedule.h"
#include "core/view/BlockerView.h"
#include "core/view/BoosterEffects.h"
#include "platform/display/Image.h"

#include <gtest/gtest.h>

namespace core::view::test {
namespace {

using core::test::levelJson;
using core::test::Rows;
using core::test::setPiece;

class BoosterSteps : public ::testing::Test {
protected:
    void SetUp() override {
        if (!world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    }

    std::shared_ptr<Level> started(const nlohmann::json& file) {
        auto level = world.makeLevel(file);
        level->start();
        EXPECT_TRUE(world.settle(*level));
        return level;
    }
    // The booster used as the bar uses it: its plan, its effect and its move.
    void use(Level& level, BoosterSlot slot, Cell at, RocketAim aim = RocketAim::Up) {
        const BoosterPlan plan = boosterCells(level.engine().board(), slot, at, aim);
        const std::string kind(BOOSTERS[std::size_t(slot)].kind);
        level.animation().setBoosterEffect(kind, level.engine().board().pieces(at.row, at.col).itemColor());
        level.boosterEffects().boosters_animation(kind, at.row, at.col, plan.destroy_way, int(aim));
        ASSERT_TRUE(level.engine().boosterMove(plan));
    }
    platform::Sprite& duplicate(Level& level, int i) {
        return dynamic_cast<platform::Sprite&>(*level.boardView().swiped_pieces_container->getChildAt(i));
    }
    // Steps the board to `seconds` after the booster's use.
    void stepTo(double seconds) {
        world.step(seconds - elapsed);
        elapsed = seconds;
    }

    ViewWorld world;
    double elapsed = 0;
};

TEST_F(BoosterSteps, TheRainbowBombsPiecesGlowOneAfterAnother) {
    const Rows board{"RBRBRBRB", "GYGYGYGY", "BGBGBGBG", "YPYPYPYP", "PBPBPBPB", "GYGYGYGY", "BGBGBGBG", "YPYPYPYP"};
    auto level = started(levelJson(board, {{"red", 20}}));
    use(*level, BoosterSlot::RainbowBomb, {0, 0});
    ASSERT_EQ(level->boardView().swiped_pieces_container->numChildren(), 4);
    // The effect lies beneath each piece, so the glow step fades the piece (second layer).
    for (int i = 0; i < 4; ++i) {
        stepTo(RAINBOW_FIRST + RAINBOW_STEP * i + 0.04);
        EXPECT_LT(duplicate(*level, i).getChildAt(1)->alpha(), 0.999f) << "duplicate " << i << " glows";
        if (i < 3) {
            EXPECT_FLOAT_EQ(duplicate(*level, i + 1).getChildAt(1)->alpha(), 1.0f) << "duplicate " << i + 1;
        }
    }
    ASSERT_TRUE(world.settle(*level));
}

TEST_F(BoosterSteps, TheRocketTakesAndBreaksEachCellAsItPassesIt) {
    const Rows board{"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB", "PBGRYPBG", "BGRYPBGR", "GRYPBGRY", "RYPBGRYP"};
    auto file = levelJson(board, {{"blue", 20}});
    file["level"]["blockers_mechanics"] = true;
    setPiece(file, 2, 2, "blocker", 1); // a wooden box, fourth on the way up from (5, 2)
    auto level = started(file);
    BlockerView& box = level->boardView().blockerAt(2, 2);
    ASSERT_TRUE(box.shown());
    use(*level, BoosterSlot::Rocket, {5, 2}, RocketAim::Up);

    // One duplicate a way cell; the boxed cell's is transparent.
    ASSERT_EQ(level->boardView().swiped_pieces_container->numChildren(), 6);
    EXPECT_FLOAT_EQ(duplicate(*level, 3).alpha(), 0.0f);
    EXPECT_FLOAT_EQ(duplicate(*level, 2).alpha(), 1.0f);

    stepTo(ROCKET_STEP * 3 + 0.07); // over the fourth cell: the box still stands
    EXPECT_TRUE(box.shown());
    const float topGlow = duplicate(*level, 5).getChildAt(1)->alpha();
    EXPECT_FLOAT_EQ(topGlow, 0.0f) << "the top cell's piece leaves only when the rocket gets there";
    EXPECT_GT(duplicate(*level, 0).getChildAt(1)->alpha(), 0.0f) << "the first cell's piece has left";
    stepTo(ROCKET_STEP * 4 + 0.05); // the fourth step has ended: the box breaks
    EXPECT_FALSE(box.shown());
    ASSERT_TRUE(world.settle(*level));
}

TEST_F(BoosterSteps, TheMagnetsPullFadesThePieceItsGlowLiesBeneath) {
    const Rows board{"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB", "PBGRYPBG", "BGRYPBGR", "GRYPBGRY", "RYPBGRYP"};
    auto level = started(levelJson(board, {{"yellow", 20}}));
    use(*level, BoosterSlot::Magnet, {3, 0}); // a yellow piece: it travels to its task box
    ASSERT_EQ(level->boardView().swiped_pieces_container->numChildren(), 1);
    stepTo(MAGNET_PULL + VELOCITY + 0.05);
    platform::Sprite& copy = duplicate(*level, 0);
    ASSERT_EQ(copy.numChildren(), 3) << "effect, piece and glow";
    EXPECT_NEAR(copy.getChildAt(1)->alpha(), 0.7, 1e-3) << "the piece";
    EXPECT_FLOAT_EQ(copy.getChildAt(2)->alpha(), 0.0f) << "the glow";
    ASSERT_TRUE(world.settle(*level));
}

TEST_F(BoosterSteps, AMoveThatTakesNothingWaitsASecond) {
    const Rows board{"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB", "PBGRYPBG", "BGRYPBGR", "GRYPBGRY", "RYPBGRYP"};
    auto level = started(levelJson(board, {{"blue", 20}}));
    ASSERT_TRUE(level->engine().boosterMove(std::vector<Cell>{}, 0));
    stepTo(BOOSTER_IDLE - 0.1);
    EXPECT_FALSE(level->engine().touchOn());
    stepTo(BOOSTER_IDLE + 0.5);
    EXPECT_TRUE(level->engine().touchOn());
}

TEST_F(BoosterSteps, ABalloonsCopiesOverCellsAlreadyTakenAreTransparent) {
    const Rows board{"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB", "PBGRYPBG", "BGRYPBGR", "GRYPBGRY", "BBBBPGRY"};
    auto level = started(levelJson(board, {{"blue", 20}}));
    BoardModel& model = level->engine().board();
    model.replaceItem(7, 0, ItemKind::Balloon, 1);
    model.itemAt(7, 0).direction = Direction::Right;
    level->boardView().refresh(model);
    // The balloon flies right over (7,1) and (7,2), which the chain took, then over (7,3).
    ASSERT_TRUE(level->engine().resolve(core::test::cells({{7, 0}, {7, 1}, {7, 2}})));
    bool chainSeen = false, emptied = false;
    std::vector<float> copies; // each balloon copy's alpha as it appears
    for (int i = 0; i < 300 && copies.size() < 3; ++i) {
        world.frame();
        const platform::Sprite& layer = *level->boardView().swiped_pieces_container;
        const int n = layer.numChildren();
        if (!chainSeen) {
            chainSeen = n >= 3;
        } else if (!emptied) {
            emptied = n == 0; // the chain's carrier cleared its duplicates
        } else {
            while (int(copies.size()) < n) copies.push_back(layer.getChildAt(int(copies.size()))->alpha());
        }
    }
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_FLOAT_EQ(copies[0], 0.0f) << "(7,1)";
    EXPECT_FLOAT_EQ(copies[1], 0.0f) << "(7,2)";
    EXPECT_FLOAT_EQ(copies[2], 1.0f) << "(7,3)";
    ASSERT_TRUE(world.settle(*level));
}

} // namespace
} // namespace core::view::test
