// The shared motions: slides with their touch hold, the darkening's back-key hold and the
// reward fly-up.

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "platform/display/Quad.h"

using kit_test::KitWorld;

namespace {

class AnimationsTest : public ::testing::Test {
protected:
    // The body runs after both members below are built, so the stage and the panel exist by now.
    AnimationsTest() { world.mainStage->addChild(panel); }
    gui::MenuAnimations& animations() { return world.gui->animations; }

    KitWorld world;
    std::shared_ptr<platform::Quad> panel = std::make_shared<platform::Quad>(100.0f, 100.0f);
};

// A slide takes half a second. Touch is locked by the call to move itself, before any time has
// passed.
TEST_F(AnimationsTest, ASlideRefusesTouchUntilItArrivesThenRunsAfter) {
    bool arrived = false;
    animations().move(panel, 50.0f, 500.0f, "open", [&arrived] { arrived = true; });
    EXPECT_TRUE(world.stage->isLocked());
    world.step(0.25);
    EXPECT_FALSE(arrived);
    world.step(0.25);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(panel->x(), 50.0f);
    EXPECT_FLOAT_EQ(panel->y(), 500.0f);
    EXPECT_FALSE(world.stage->isLocked());
}

// A stopped slide never calls its arrival function, so its hold on touch has to be released when
// the second slide replaces it. Otherwise the lock count would stay at 1 for good.
TEST_F(AnimationsTest, TheLastSlideWinsAndTheStoppedOneLetsGoOfTouch) {
    int firstArrivals = 0;
    animations().move(panel, 0.0f, 1000.0f, "open", [&firstArrivals] { firstArrivals++; });
    world.step(0.2);
    animations().move(panel, 0.0f, 0.0f, "close");
    world.step(0.5);
    EXPECT_EQ(firstArrivals, 0);
    EXPECT_FLOAT_EQ(panel->y(), 0.0f);
    EXPECT_EQ(world.stage->lockCount(), 0);
}

// The first slide ends at 0.5 s and the second, begun at 0.3 s, at 0.8 s. The checks at 0.55 s and
// 0.85 s fall just after each arrival.
TEST_F(AnimationsTest, OverlappingSlidesOfTwoObjectsKeepTouchOffUntilBothArrive) {
    auto other = std::make_shared<platform::Quad>(10.0f, 10.0f);
    animations().move(panel, 0.0f, 100.0f, "open");
    world.step(0.3);
    animations().move(other, 0.0f, 100.0f, "open");
    world.step(0.25);
    EXPECT_TRUE(world.stage->isLocked()); // the first has arrived, the second still moves
    world.step(0.3);
    EXPECT_FALSE(world.stage->isLocked());
}

TEST_F(AnimationsTest, TheDarkeningHoldsTheBackKeyWhileItFades) {
    int closes = 0;
    world.native.curScreen = "map";
    world.native.setCloseOperation("map", [&closes] { closes++; });
    bool built = false;
    // The from-dark half starts inside the callback of the to-dark half, so the back key stays
    // held across the change. It is still held at 1.0 s and free at 1.5 s, once the panel has left
    // the stage.
    animations().getDark(true, [&] {
        built = true;
        animations().getDark(false);
    });
    world.step(0.25);
    world.native.onBackKey();
    EXPECT_EQ(closes, 0);
    EXPECT_FLOAT_EQ(animations().darkPanel()->alpha(), 0.45f);
    world.step(0.25);
    EXPECT_TRUE(built);
    EXPECT_TRUE(animations().darkPanel()->stage() != nullptr); // the from-dark half runs
    world.step(0.5);
    world.native.onBackKey();
    EXPECT_EQ(closes, 0);
    world.step(0.5);
    EXPECT_EQ(animations().darkPanel()->stage(), nullptr);
    world.native.onBackKey();
    EXPECT_EQ(closes, 1);
}

TEST_F(AnimationsTest, TheRewardRisesFadesAndGoes) {
    const int before = world.mainStage->numChildren();
    animations().getReward("resource_gameCoins", {300.0f, 800.0f}, 50);
    ASSERT_EQ(world.mainStage->numChildren(), before + 1);
    // The group is added last, so its index is the number of children there were before.
    auto group = world.mainStage->getChildAt(before);
    EXPECT_FALSE(world.stage->isLocked());
    world.step(0.5);
    // Halfway through its one second the reward has risen 150 from 800. Unlike a slide, it leaves
    // touch on.
    EXPECT_FLOAT_EQ(group->y(), 650.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    world.step(0.5);
    EXPECT_EQ(world.mainStage->numChildren(), before);
}

} // namespace
