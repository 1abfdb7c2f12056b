#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/sdl/SoftwareTriangleLimit.h"
#include "platform/display/TriangleSplit.h"

using namespace platform;

namespace {

const Rectangle kEverywhere{-1e9f, -1e9f, 2e9f, 2e9f};

// A picture of width x height drawn 1:1 at (left, top), as Painter::drawQuad gives it.
struct QuadMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices{0, 1, 2, 1, 3, 2};
    QuadMesh(float width, float height, float left = 0, float top = 0) {
        float right = left + width, bottom = top + height;
        vertices = {{left, top, 0, 0}, {right, top, 1, 0}, {left, bottom, 0, 1}, {right, bottom, 1, 1}};
    }
};

float length(const Vertex& a, const Vertex& b) { return std::hypot(b.x - a.x, b.y - a.y); }

float area(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// The points of the pieces that lie on the quad's diagonal from bottom-left to top-right: by
// their texture coordinates, which run 0..1 across it.
std::set<std::pair<float, float>> pointsOnDiagonal(const std::vector<Vertex>& vertices,
                                                   const std::vector<int>& indices) {
    std::set<std::pair<float, float>> points;
    for (int i : indices) {
        const Vertex& v = vertices[static_cast<std::size_t>(i)];
        if (std::abs(v.u + v.v - 1.0f) < 1e-5f) points.insert({v.x, v.y});
    }
    return points;
}

bool insideAnyPiece(float x, float y, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        Vertex p{x, y};
        if (std::abs(area(a, b, p) + area(b, c, p) + area(c, a, p) - area(a, b, c)) <= 1e-3f * area(a, b, c))
            return true;
    }
    return false;
}

} // namespace

TEST(TriangleSplit, TrianglesWithinTheLimitComeBackAsTheyAre) {
    QuadMesh quad(300, 200);
    EXPECT_FALSE(hasLongEdge(quad.vertices, quad.indices, 400));
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    splitLongEdges(quad.vertices, quad.indices, 400, kEverywhere, vertices, indices);
    EXPECT_EQ(indices, quad.indices);
    EXPECT_EQ(vertices.size(), quad.vertices.size());
}

TEST(TriangleSplit, PiecesAreShortCoverTheTriangleAndKeepItsMapping) {
    QuadMesh quad(2048, 1920);
    ASSERT_TRUE(hasLongEdge(quad.vertices, quad.indices, 500));
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    splitLongEdges(quad.vertices, quad.indices, 500, kEverywhere, vertices, indices);
    ASSERT_GT(indices.size(), 6u);
    float total = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        EXPECT_LE(std::max({length(a, b), length(b, c), length(c, a)}), 500.0f);
        total += area(a, b, c);
        for (const Vertex* v : {&a, &b, &c}) {
            EXPECT_FLOAT_EQ(v->u, v->x / 2048);
            EXPECT_FLOAT_EQ(v->v, v->y / 1920);
        }
        // No two triangles in a row share two indices: SDL's software renderer would take them
        // for a rectangle.
        if (i >= 3) {
            int shared = 0;
            for (std::size_t k = i - 3; k < i; ++k)
                for (std::size_t m = i; m < i + 3; ++m) shared += indices[k] == indices[m];
            EXPECT_LT(shared, 2) << "pieces " << i / 3 - 1 << " and " << i / 3;
        }
    }
    EXPECT_NEAR(total, 2048.0f * 1920.0f, 1.0f);
}

TEST(TriangleSplit, HalvesOfAQuadCutSeparatelyMeetAtTheSamePoints) {
    // An oddly sized and placed quad, so that the cut points are not round numbers.
    QuadMesh quad(1537.3f, 1211.9f, 123.457f, 98.761f);
    std::vector<int> first{0, 1, 2}, second{3, 2, 1}; // the second goes round the diagonal the other way
    std::vector<Vertex> firstPieces, secondPieces;
    std::vector<int> firstIndices, secondIndices;
    splitLongEdges(quad.vertices, first, 300, kEverywhere, firstPieces, firstIndices);
    splitLongEdges(quad.vertices, second, 300, kEverywhere, secondPieces, secondIndices);
    auto fromFirst = pointsOnDiagonal(firstPieces, firstIndices);
    auto fromSecond = pointsOnDiagonal(secondPieces, secondIndices);
    EXPECT_GT(fromFirst.size(), 2u);
    EXPECT_EQ(fromFirst, fromSecond);
}

TEST(TriangleSplit, HugeGeometryIsCutOnlyWhereItCanBeSeen) {
    std::vector<Vertex> huge{{-1e7f, -1e7f}, {1e7f, -1e7f}, {0, 1e7f}};
    std::vector<int> triangle{0, 1, 2};
    Rectangle visible{0, 0, 100, 100};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    splitLongEdges(huge, triangle, 50, visible, vertices, indices);
    EXPECT_LT(indices.size() / 3, 5000u);
    for (float y = 0.5f; y < 100; y += 11)
        for (float x = 0.5f; x < 100; x += 11) EXPECT_TRUE(insideAnyPiece(x, y, vertices, indices)) << x << "," << y;
}

TEST(SoftwareTriangleLimit, PicturesOfUpTo512AreNotCutWhenDrawnOneToOne) {
    QuadMesh quad(512, 512);
    EXPECT_FALSE(hasLongEdge(quad.vertices, quad.indices, softwareSafeEdge(512, 512)));
}

TEST(SoftwareTriangleLimit, NoTriangleWithinTheLimitOverflowsSdlsProduct) {
    // SDL's arithmetic: corners truncated to whole pixels, then doubled (one fraction bit); the
    // cross product of those times the third corner's texel coordinate must fit in an int. An
    // equilateral triangle has the most area for its edges; fractions near 1 lengthen it most.
    for (int size : {1, 64, 512, 1024, 2048, 4096, 16384}) {
        double edge = softwareSafeEdge(size, size);
        for (double turn = 0; turn < 3.15; turn += 0.05) {
            double points[3][2];
            for (int k = 0; k < 3; ++k) {
                double angle = turn + k * 2.0943951;
                points[k][0] = 30000.99 + edge / std::sqrt(3.0) * std::cos(angle);
                points[k][1] = 30000.99 + edge / std::sqrt(3.0) * std::sin(angle);
            }
            auto fixed = [&](int k, int axis) { return static_cast<std::int64_t>(points[k][axis]) * 2; };
            std::int64_t cross = (fixed(1, 0) - fixed(0, 0)) * (fixed(2, 1) - fixed(0, 1)) -
                                 (fixed(1, 1) - fixed(0, 1)) * (fixed(2, 0) - fixed(0, 0));
            EXPECT_LE(std::abs(cross) * size, std::int64_t{INT_MAX}) << "texture " << size << ", edge " << edge;
        }
    }
}

namespace {

// The corners of a 135 x 30 picture turned by `degrees` about its top-left corner.
std::vector<Vertex> turnedQuad(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f, c = std::round(std::cos(r)), s = std::round(std::sin(r));
    std::vector<Vertex> corners;
    for (auto [x, y, u, v] : {std::array{0.f, 0.f, 0.f, 0.f}, std::array{135.f, 0.f, 1.f, 0.f},
                              std::array{0.f, 30.f, 0.f, 1.f}, std::array{135.f, 30.f, 1.f, 1.f}})
        corners.push_back({200 + x * c - y * s, 300 + x * s + y * c, u, v});
    return corners;
}

} // namespace

// Quads turned a quarter are the ones SDL's software renderer copies as plain rectangles.
TEST(QuarterTurnedQuads, AreFoundOnlyWhenTheTextureRunsAcrossTheScreenEdges) {
    const std::vector<int> quad{0, 1, 2, 1, 3, 2};
    EXPECT_FALSE(isQuarterTurnedRectangle(turnedQuad(0), quad));
    EXPECT_TRUE(isQuarterTurnedRectangle(turnedQuad(90), quad));
    EXPECT_FALSE(isQuarterTurnedRectangle(turnedQuad(180), quad));
    EXPECT_TRUE(isQuarterTurnedRectangle(turnedQuad(270), quad));
    std::vector<Vertex> slanted = turnedQuad(90);
    slanted[0].x += 5; // no longer square on the screen
    EXPECT_FALSE(isQuarterTurnedRectangle(slanted, quad));
    EXPECT_FALSE(isQuarterTurnedRectangle(turnedQuad(90), std::vector<int>{0, 1, 2}));
}

TEST(QuarterTurnedQuads, FanOutIntoFourTrianglesCoveringTheQuadWithTheCentreTexel) {
    const std::vector<Vertex> corners = turnedQuad(90);
    std::vector<Vertex> out;
    std::vector<int> triangles;
    fanQuad(corners, out, triangles);
    ASSERT_EQ(out.size(), 5u);
    ASSERT_EQ(triangles.size(), 12u);
    EXPECT_FLOAT_EQ(out[4].u, 0.5f);
    EXPECT_FLOAT_EQ(out[4].v, 0.5f);
    float covered = 0;
    for (std::size_t t = 0; t < triangles.size(); t += 3)
        covered += area(out[std::size_t(triangles[t])], out[std::size_t(triangles[t + 1])],
                        out[std::size_t(triangles[t + 2])]);
    EXPECT_NEAR(covered, 135.0f * 30.0f, 0.5f);
}
