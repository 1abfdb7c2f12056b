/*
 * Checks how position, pivot, scale and rotation combine into global points, bounds and sizes. The
 * placement cases put one quad under a shifted parent and map a point to global space and back.
 * The other tests cover bounds in another object's space, sizes set through the scale, and
 * clipping. Bounds are upright boxes in the space of the object passed in, and null stands for
 * global space.
 */
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

struct Placement {
    const char* name;
    // Rotation is in degrees.
    float x, y, pivotX, pivotY, scaleX, scaleY, rotation;
    Point local;             // a point of a 100 x 50 quad
    Point expectedGlobal;    // where it lands under a parent at (10, 20)
    Rectangle expectedBounds; // the quad's bounds in global space
};

class PlacementTest : public ::testing::TestWithParam<Placement> {};

} // namespace

TEST_P(PlacementTest, LocalGlobalAndBounds) {
    const Placement& p = GetParam();
    auto parent = std::make_shared<Sprite>();
    parent->setPosition(10, 20);
    auto q = std::make_shared<Quad>(100, 50);
    q->setPosition(p.x, p.y);
    q->setPivot(p.pivotX, p.pivotY);
    q->setScaleX(p.scaleX);
    q->setScaleY(p.scaleY);
    q->setRotation(p.rotation);
    parent->addChild(q);

    Point g = q->localToGlobal(p.local);
    EXPECT_NEAR(g.x, p.expectedGlobal.x, 1e-3);
    EXPECT_NEAR(g.y, p.expectedGlobal.y, 1e-3);
    // The way back needs an invertible transform, so no placement may use a scale of 0.
    Point back = q->globalToLocal(g);
    EXPECT_NEAR(back.x, p.local.x, 1e-3);
    EXPECT_NEAR(back.y, p.local.y, 1e-3);

    Rectangle b = q->bounds(nullptr);
    EXPECT_NEAR(b.x, p.expectedBounds.x, 1e-3);
    EXPECT_NEAR(b.y, p.expectedBounds.y, 1e-3);
    EXPECT_NEAR(b.width, p.expectedBounds.width, 1e-3);
    EXPECT_NEAR(b.height, p.expectedBounds.height, 1e-3);
}

// The pivot is subtracted first, then come scale, rotation, position and the parent's offset. For
// pivotScaleRotate, (0, 0) becomes (-50, -25), (-100, -50), (100, 50), (200, 150) and at last
// (210, 170).
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    ::testing::Values(
        Placement{"plain", 5, 5, 0, 0, 1, 1, 0, {0, 0}, {15, 25}, {15, 25, 100, 50}},
        Placement{"pivotAtCentre", 50, 25, 50, 25, 1, 1, 0, {50, 25}, {60, 45}, {10, 20, 100, 50}},
        Placement{"scaled", 0, 0, 0, 0, 2, 0.5f, 0, {100, 50}, {210, 45}, {10, 20, 200, 25}},
        // Clockwise on screen: the local x axis turns to point down.
        Placement{"quarterTurn", 0, 0, 0, 0, 1, 1, 90, {100, 0}, {10, 120}, {-40, 20, 50, 100}},
        Placement{"pivotScaleRotate", 100, 100, 50, 25, 2, 2, 180, {0, 0}, {210, 170}, {10, 70, 200, 100}},
        Placement{"mirrored", 0, 0, 0, 0, -1, 1, 0, {100, 0}, {-90, 20}, {-90, 20, 100, 50}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Transform, BoundsInAnotherObjectsSpaceAndContainerBounds) {
    auto stage = std::make_shared<Stage>(500, 500);
    auto a = std::make_shared<Sprite>();
    a->setPosition(100, 0);
    auto b = std::make_shared<Sprite>();
    b->setPosition(0, 100);
    b->setScale(2);
    stage->addChild(a);
    stage->addChild(b);
    auto q = std::make_shared<Quad>(10, 10);
    q->setPosition(5, 5);
    a->addChild(q);
    auto q2 = std::make_shared<Quad>(20, 30);
    q2->setPosition(-10, 40);
    a->addChild(q2);

    Rectangle inB = q->bounds(b.get()); // global (105,5)-(115,15) -> b's space: ((x)/2, (y-100)/2)
    EXPECT_NEAR(inB.x, 52.5f, 1e-4);
    EXPECT_NEAR(inB.y, -47.5f, 1e-4);
    EXPECT_NEAR(inB.width, 5, 1e-4);
    // In its own space the container's position does not count. The children span (5, 5)-(15, 15)
    // and (-10, 40)-(10, 70), which together give x from -10 to 15 and y from 5 to 70.
    Rectangle own = a->bounds(a.get());
    EXPECT_FLOAT_EQ(own.x, -10);
    EXPECT_FLOAT_EQ(own.y, 5);
    EXPECT_FLOAT_EQ(own.width, 25);
    EXPECT_FLOAT_EQ(own.height, 65);
    EXPECT_FLOAT_EQ(a->width(), 25);
}

TEST(Transform, SettingWidthStretchesByScale) {
    Quad q(40, 20);
    // A size is reached through the scale: 100 / 40 = 2.5 and 10 / 20 = 0.5.
    q.setWidth(100);
    q.setHeight(10);
    EXPECT_FLOAT_EQ(q.scaleX(), 2.5f);
    EXPECT_FLOAT_EQ(q.scaleY(), 0.5f);
    EXPECT_FLOAT_EQ(q.width(), 100);
    q.setRotation(90); // width now follows the turned height
    EXPECT_NEAR(q.width(), 10, 1e-4);
}

TEST(Transform, ClipRectLimitsContainerBounds) {
    auto holder = std::make_shared<Sprite>();
    holder->addChild(std::make_shared<Quad>(100, 100));
    // The clip is in the holder's own coordinates and moves with it, so the left edge is 10 + 5 =
    // 15. The height is 100 - 20 = 80.
    holder->setClipRect(Rectangle{10, 20, 30, 200});
    holder->setPosition(5, 5);
    Rectangle b = holder->bounds(nullptr);
    EXPECT_FLOAT_EQ(b.x, 15);
    EXPECT_FLOAT_EQ(b.y, 25);
    EXPECT_FLOAT_EQ(b.width, 30);
    EXPECT_FLOAT_EQ(b.height, 80); // the content ends before the clip does
}
