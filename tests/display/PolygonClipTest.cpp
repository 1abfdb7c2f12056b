/*
 * Checks polygon clipping and triangulation first on bare point and vertex lists, then through
 * masks on display objects. The geometry tests compare areas and interpolated vertex attributes
 * with values worked out by hand. The mask tests draw into a recording painter and measure the
 * area of what was submitted, so they need no renderer. Areas are taken without sign, which keeps
 * the checks independent of winding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Fixtures.h"
#include "platform/display/PolygonClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Shapes.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// Drops colour and texture data, then halves signedArea2, which yields twice the area with a sign
// that depends on the winding.
float polygonArea(const std::vector<Vertex>& polygon) {
    std::vector<Point> points;
    for (const auto& v : polygon) points.push_back({v.x, v.y});
    return std::fabs(signedArea2(points)) / 2;
}

// Colour and alpha keep the defaults of Vertex; the colour test relies on alpha starting at 1.
Vertex at(float x, float y, float u = 0, float v = 0) {
    Vertex out;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = v;
    return out;
}

} // namespace

TEST(PolygonClip, TriangleAgainstASquare) {
    // A right triangle with texture coordinates that follow position (u = x / 10, v = y / 10).
    std::vector<Vertex> triangle = {at(0, 0, 0, 0), at(10, 0, 1, 0), at(0, 10, 0, 1)};
    // The corner (5, 5) lies exactly on the hypotenuse x + y = 10, so nothing of the square is
    // lost.
    std::vector<Point> square = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    auto clipped = clipConvex(triangle, square);
    EXPECT_NEAR(polygonArea(clipped), 25, 1e-4); // the triangle covers the whole 5 x 5 square
    for (const auto& v : clipped) {
        // Vertices created by a cut satisfy this only if u and v are interpolated along with the
        // position.
        EXPECT_NEAR(v.u, v.x / 10, 1e-5);
        EXPECT_NEAR(v.v, v.y / 10, 1e-5);
        EXPECT_LE(v.x, 5 + 1e-5);
    }

    std::vector<Point> reversed(square.rbegin(), square.rend()); // winding does not matter
    EXPECT_NEAR(polygonArea(clipConvex(triangle, reversed)), 25, 1e-4);

    std::vector<Point> far = {{20, 20}, {30, 20}, {30, 30}};
    EXPECT_TRUE(clipConvex(triangle, far).empty());

    std::vector<Point> diagonalHalf = {{0, 0}, {10, 0}, {0, 10}}; // the clip equals the triangle
    EXPECT_NEAR(polygonArea(clipConvex(triangle, diagonalHalf)), 50, 1e-4);
}

TEST(PolygonClip, InterpolatesColourAndAlphaAlongCutEdges) {
    Vertex a = at(0, 0), b = at(10, 0), c = at(0, 10);
    a.color = 0x000000;
    b.color = 0xFF0000;
    c.color = 0x000000;
    b.alpha = 0;
    // Reaches past the triangle above and below, so x = 5 is the only side that cuts through it.
    std::vector<Point> leftHalf = {{0, -1}, {5, -1}, {5, 11}, {0, 11}};
    auto clipped = clipConvex(std::vector<Vertex>{a, b, c}, leftHalf);
    bool sawCut = false;
    for (const auto& v : clipped) {
        if (std::fabs(v.x - 5) < 1e-4 && std::fabs(v.y) < 1e-4) {
            sawCut = true;
            // (5, 0) is halfway from a to b: red 255 / 2 = 127.5 rounds up to 0x80, and alpha goes
            // from 1 to 0.
            EXPECT_EQ(v.color, 0x800000u);
            EXPECT_NEAR(v.alpha, 0.5f, 1e-5);
        }
    }
    // Without this the test would pass even if no vertex matched the cut point.
    EXPECT_TRUE(sawCut);
}

TEST(PolygonClip, TriangulatesConcavePolygons) {
    // An L shape of area 3 (three unit squares), in both windings.
    std::vector<Point> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_FALSE(isConvex(l));
    for (int pass = 0; pass < 2; ++pass) {
        auto triangles = triangulate(l);
        // A simple polygon of n corners splits into n - 2 triangles, here 6 - 2.
        EXPECT_EQ(triangles.size(), 4u);
        float area = 0;
        for (const auto& t : triangles) area += std::fabs(signedArea2(std::vector<Point>(t.begin(), t.end()))) / 2;
        EXPECT_NEAR(area, 3, 1e-5);
        // The second reversal restores the original order for the checks below.
        std::reverse(l.begin(), l.end());
    }
    EXPECT_TRUE(triangulate(std::vector<Point>{{0, 0}, {1, 1}, {2, 2}}).empty()); // no area
    EXPECT_TRUE(triangulate(std::vector<Point>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(isConvex(std::vector<Point>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}})); // a repeated point
    EXPECT_TRUE(pointInPolygon({0.5f, 1.5f}, l));
    // In the notch of the L: inside its bounding box but outside the shape.
    EXPECT_FALSE(pointInPolygon({1.5f, 1.5f}, l));
}

TEST(PolygonClip, MaskedSpriteDrawsOnlyInsideItsMask) {
    fixtures::RecordingPainter painter;
    auto holder = std::make_shared<Sprite>();
    holder->setPosition(100, 0);
    holder->setScale(2);
    auto quad = std::make_shared<Quad>(10, 10, 0x00FF00);
    holder->addChild(quad);
    holder->setMask({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}); // an L of 75 local units

    painter.beginFrame(0);
    holder->renderWithState(painter);
    painter.endFrame();
    EXPECT_NEAR(painter.area(), 75 * 4, 1e-2); // scaled by 2 on both axes
    for (const auto& s : painter.submissions)
        for (const auto& v : s.vertices) EXPECT_GE(v.x, 100 - 1e-4);

    // Nested masks intersect: a second mask on the quad keeps only its top-left 5 x 5.
    quad->setMask({{0, 0}, {5, 0}, {5, 5}, {0, 5}});
    // Expecting 100 rather than 300 + 100 relies on beginFrame discarding the previous recording.
    painter.beginFrame(0);
    holder->renderWithState(painter);
    EXPECT_NEAR(painter.area(), 25 * 4, 1e-2);

    // A mask that misses the quad entirely draws nothing.
    quad->setMask({{20, 20}, {30, 20}, {30, 30}});
    painter.beginFrame(0);
    holder->renderWithState(painter);
    EXPECT_NEAR(painter.area(), 0, 1e-4);
}

TEST(PolygonClip, RoundedRectangleMaskCutsTheCorners) {
    auto outline = roundedRectangle(100, 60, 20, 16);
    EXPECT_TRUE(isConvex(outline)); // one convex piece: no triangulation needed
    // Each corner loses a 20 x 20 square less a quarter disc, about 343 in total, leaving about
    // 5657. The tolerance covers arcs made of straight segments.
    float expected = 100 * 60 - (4 - 3.14159265f) * 20 * 20;
    EXPECT_NEAR(std::fabs(signedArea2(outline)) / 2, expected, 5);
    // About 25.5 from the corner arc's centre (20, 20), beyond the radius of 20.
    EXPECT_FALSE(pointInPolygon({2, 2}, outline));
    EXPECT_TRUE(pointInPolygon({50, 2}, outline));
    EXPECT_EQ(roundedRectangle(10, 10, 0).size(), 4u);
    // Four segments need five points per arc, so 4 x 5 = 20.
    EXPECT_EQ(roundedRectangle(10, 10, 50, 4).size(), 20u); // radius clamped to 5, still 4 arcs

    fixtures::RecordingPainter painter;
    auto panel = std::make_shared<Quad>(100, 60);
    panel->setMask(outline);
    painter.beginFrame(0);
    panel->renderWithState(painter);
    EXPECT_NEAR(painter.area(), std::fabs(signedArea2(outline)) / 2, 0.5f);

    auto disc = circle(0, 0, 10, 64);
    EXPECT_NEAR(std::fabs(signedArea2(disc)) / 2, 3.14159265f * 100, 2);
}
