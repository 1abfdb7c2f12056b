// Drag scrolling with its glide, the pulse, the progress bar and layout positions.

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "gui/DragScroll.h"
#include "gui/WindowUtilities.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"

using gui::DragScroll;
using gui::WindowUtilities;
using kit_test::KitWorld;

namespace {

// The content's y lies between the band's top and the band's bottom less the content height. For a
// height of 300 that lower bound would be 600 - 300 = 300, past the top at 100, so the top wins
// for both -50 and 300.
TEST(DragScrollRule, ClampKeepsTheContentInsideItsBand) {
    DragScroll scroll(100.0f, 500.0f); // band 100..600
    struct Case {
        float y, contentHeight, expected;
    };
    const Case cases[] = {
        {150, 1000, 100},   // above the top
        {-200, 1000, -200}, // inside
        {-500, 1000, -400}, // below the lower bound -(1000 - 600)
        {-50, 300, 100},    // a list shorter than the band stays at the top
        {300, 300, 100},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(scroll.clamp(c.y, c.contentHeight), c.expected) << c.y;
}

TEST(DragScrollRule, AFastLiftGlidesAndSlowsByOneAFrame) {
    DragScroll scroll(0.0f, 1920.0f);
    float y = 0.0f;
    scroll.begin(1000.0f);
    float finger = 1000.0f;
    for (int step : {3, 12, 10, 8}) {
        finger -= static_cast<float>(step);
        y = scroll.move(finger, y, 10000.0f);
    }
    EXPECT_FLOAT_EQ(y, -33.0f);
    ASSERT_TRUE(scroll.end());
    // Matches the mean of the last three steps, (12 + 10 + 8) / 3 = 10. Counting the first step of
    // 3 as well would give 8.25.
    EXPECT_EQ(scroll.speed(), 10);
    for (float expected : {-43.0f, -52.0f, -60.0f}) {
        y = scroll.glide(y, 10000.0f);
        EXPECT_FLOAT_EQ(y, expected);
    }
    // The three frames above used up 10, 9 and 8. The remaining 7 down to 1 add 28, which takes y
    // from -60 to -88 and makes the whole glide 10 * 11 / 2 = 55.
    for (int i = 0; i < 7; ++i) y = scroll.glide(y, 10000.0f);
    EXPECT_FALSE(scroll.gliding());
    EXPECT_TRUE(scroll.heldSteps().empty());
    EXPECT_FLOAT_EQ(y, -33.0f - 55.0f);
}

// The reach told ahead is where the glide itself stops, for either direction of the lift.
TEST(DragScrollRule, AGlideReachIsHowFarTheGlideCarriesTheContent) {
    for (const int speed : {6, 7, 40, -6, -25, 150}) {
        DragScroll scroll(1e6f, 1920.0f); // bounds far off either way: content from -3e6 to 1e6
        scroll.begin(0.0f);
        // With a single step the lift speed is that step itself. A positive speed means the finger
        // went up and y falls.
        scroll.move(static_cast<float>(-speed), 0.0f, 4e6f);
        ASSERT_TRUE(scroll.end()) << speed;
        float y = static_cast<float>(-speed);
        while (scroll.gliding()) y = scroll.glide(y, 4e6f);
        // y started where the drag left it, at -speed, so adding speed back leaves the glide
        // alone. For 6 the content ends at -27, and -27 + 6 gives a travel of 21 = 6 + 5 + 4 + 3 +
        // 2 + 1.
        y += static_cast<float>(speed); // the glide's own travel
        EXPECT_FLOAT_EQ(DragScroll::glideReach(static_cast<float>(speed)), std::abs(y)) << speed;
    }
    EXPECT_FLOAT_EQ(DragScroll::glideReach(0.0f), 0.0f);
    // 2.5 counts as 2, and 2 + 1 = 3. The reach is told even for speeds at which a lift would not
    // start a glide, such as this one.
    EXPECT_FLOAT_EQ(DragScroll::glideReach(2.5f), 3.0f) << "a speed in part counts its whole units";
}

TEST(DragScrollRule, ASlowLiftDoesNotGlide) {
    DragScroll scroll(0.0f, 1920.0f);
    scroll.begin(1000.0f);
    float finger = 1000.0f;
    // Only the steps matter here, so y is passed as 0 each time and the result is dropped. Their
    // mean is 5, which does not glide, while the reach test above shows that 6 does.
    for (int step : {4, 5, 6}) scroll.move(finger -= static_cast<float>(step), 0.0f, 10000.0f);
    EXPECT_FALSE(scroll.end());
    EXPECT_EQ(scroll.speed(), 5);
}

TEST(DragScrollRule, AGlideStopsAtTheBound) {
    DragScroll scroll(0.0f, 1920.0f);
    scroll.begin(1000.0f);
    scroll.move(960.0f, 0.0f, 2000.0f);
    ASSERT_TRUE(scroll.end()); // 40 a frame, but only 80 units to go
    // The lower bound is 1920 - 2000 = -80. The first frame goes from -40 straight onto it; a
    // further step of 39 would reach -119, so the bound has to hold y and end the glide with speed
    // left.
    float y = scroll.glide(-40.0f, 2000.0f);
    y = scroll.glide(y, 2000.0f);
    EXPECT_FLOAT_EQ(y, -80.0f);
    EXPECT_FALSE(scroll.gliding());
}

// Puts a list 4000 high on the stage and sends touches through the stage, so the handlers set by
// utilities.scroll() are tested as a finger would reach them. In a band of 1920 the list may go
// down to 1920 - 4000 = -2080, which leaves these drags and glides clear of the bound.
class ScrollTest : public ::testing::Test {
protected:
    ScrollTest() {
        list->addChild(std::make_shared<platform::Quad>(1080.0f, 4000.0f));
        world.mainStage->addChild(list);
    }
    // The whole distance is one move, so it is also the lift speed: 1000 to 996 gives 4 and no
    // glide, 1000 to 970 gives 30 and a glide.
    void drag(float fromY, float toY) {
        world.stage->injectTouch(platform::TouchPhase::Began, 500.0f, fromY);
        world.stage->injectTouch(platform::TouchPhase::Moved, 500.0f, toY);
        world.stage->injectTouch(platform::TouchPhase::Ended, 500.0f, toY);
    }
    KitWorld world;
    std::shared_ptr<platform::Sprite> list = std::make_shared<platform::Sprite>();
};

TEST_F(ScrollTest, ScrollingAgainReplacesTheEarlierHandlers) {
    world.gui->utilities.scroll(list, {0.0f, 1920.0f});
    world.gui->utilities.scroll(list, {0.0f, 1920.0f});
    // Too slow to glide, so y shows the drag alone. Handlers left from the first call would act on
    // the same touch too.
    drag(1000.0f, 996.0f);
    EXPECT_FLOAT_EQ(list->y(), -4.0f);
}

TEST_F(ScrollTest, ScrollingOffLeavesTheContentFixed) {
    world.gui->utilities.scroll(list, {0.0f, 1920.0f});
    world.gui->utilities.scroll(list, {0.0f, 1920.0f}, false);
    drag(1000.0f, 900.0f);
    // Gives a glide time to show, since a drag of 100 would start one if scrolling were still on.
    world.step(0.5);
    EXPECT_FLOAT_EQ(list->y(), 0.0f);
    EXPECT_FALSE(list->hasEnterFrameHandlers());
}

TEST_F(ScrollTest, AGlideRunsOnFramesAfterTheLift) {
    world.gui->utilities.scroll(list, {0.0f, 1920.0f});
    drag(1000.0f, 970.0f); // one step of 30
    EXPECT_FLOAT_EQ(list->y(), -30.0f);
    world.frame();
    EXPECT_FLOAT_EQ(list->y(), -60.0f);
    world.step(1.0);
    // The drag's 30 plus a glide of 30 + 29 + ... + 1 = 465 puts the list at -495.
    EXPECT_FLOAT_EQ(list->y(), -30.0f - 30.0f * 31.0f / 2.0f);
}

TEST(Pulse, GrowsSixtyFramesThenShrinksAndEachCallAddsOne) {
    platform::Quad once(10.0f, 10.0f);
    platform::Quad twice(10.0f, 10.0f);
    WindowUtilities::makeActive(once, 0.01f);
    WindowUtilities::makeActive(twice, 0.01f);
    WindowUtilities::makeActive(twice, 0.01f);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            once.runEnterFrame(1.0 / 60);
            twice.runEnterFrame(1.0 / 60);
        }
    };
    // Sixty steps of 0.01 bring the scale from 1 to 1.6. Two calls add 0.02 a frame, hence 2.2.
    frames(60);
    EXPECT_NEAR(once.scaleX(), 1.6f, 1e-4f);
    EXPECT_NEAR(twice.scaleY(), 2.2f, 1e-4f);
    frames(60); // frame 60 rests, 61..119 shrink
    EXPECT_NEAR(once.scaleX(), 1.6f - 0.59f, 1e-4f);
    frames(2); // frames 120 and 121 rest and start over
    frames(1);
    // A cycle grows by 60 steps but shrinks by 59, so it ends at 1.01 and not at 1. The first step
    // of the next cycle then gives 1.02.
    EXPECT_NEAR(once.scaleX(), 1.02f, 1e-4f);
}

TEST(ProgressBar, FillsItsFractionCutToTheBar) {
    struct Case {
        int a, b;
        float fill;
        const char* text;
    };
    // The fill is 300 * a / b kept within 0 and 300: 75/150 gives 150 and -5/150 gives 0. A total
    // of 0 gives an empty bar. The text shows the numbers as passed, even where the fill is cut.
    const Case cases[] = {{75, 150, 150.0f, "75/150"}, {0, 150, 0.0f, "0/150"}, {300, 150, 300.0f, "300/150"},
                          {-5, 150, 0.0f, "-5/150"},   {3, 0, 0.0f, "3/0"}};
    for (const auto& c : cases) {
        auto bar = WindowUtilities::newProgressBar(10.0f, 20.0f, 300.0f, 60.0f, c.a, c.b);
        auto fill = std::dynamic_pointer_cast<platform::Sprite>(bar->getChildByName("fill"));
        auto count = std::dynamic_pointer_cast<platform::TextField>(bar->getChildByName("count"));
        // Asserted rather than expected, because the lines below dereference these pointers.
        ASSERT_TRUE(fill && fill->clipRect() && count);
        EXPECT_FLOAT_EQ(fill->clipRect()->width, c.fill) << c.a << "/" << c.b;
        EXPECT_EQ(count->text(), c.text);
        EXPECT_FLOAT_EQ(count->fontSize(), 60.0f);
        EXPECT_TRUE(count->dropShadow() && count->dropShadow()->outline > 0.0f) << "white on the light fill: ringed";
    }
}

TEST(AbsCoord, SumsPositionsUpTheTreeIgnoringScale) {
    auto outer = std::make_shared<platform::Sprite>();
    auto inner = std::make_shared<platform::Sprite>();
    auto leaf = std::make_shared<platform::Quad>(5.0f, 5.0f);
    outer->setPosition(100.0f, 200.0f);
    outer->setScale(2.0f);
    inner->setPosition(10.0f, 20.0f);
    leaf->setPosition(1.0f, 2.0f);
    outer->addChild(inner);
    inner->addChild(leaf);
    const auto at = WindowUtilities::absCoord(*leaf);
    // 100 + 10 + 1. Applying the outer scale of 2 would give 100 + 2 * 11 = 122 instead.
    EXPECT_FLOAT_EQ(at.x, 111.0f);
    EXPECT_FLOAT_EQ(at.y, 222.0f);
}

} // namespace
