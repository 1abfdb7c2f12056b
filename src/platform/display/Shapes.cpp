/*
 * Builds closed outlines as point lists, stepping along arcs with sine and cosine; the last point
 * joins the first implicitly.
 */
#include "platform/display/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Adds a quarter turn with both ends included, so segments + 1 points. The straight sides come
// from joining one arc's end to the next one's start.
void addArc(std::vector<Point>& out, float cx, float cy, float radius, float fromRadians, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float a = fromRadians + (std::numbers::pi_v<float> / 2) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
}

} // namespace

std::vector<Point> roundedRectangle(float width, float height, float radius, int segments) {
    // A 100x20 rectangle with radius 30 gets radius 10, so the two arcs at each short end just
    // meet.
    float r = std::min(radius, std::min(width, height) / 2);
    if (r <= 0) return {{0, 0}, {width, 0}, {width, height}, {0, height}};
    segments = std::max(segments, 1);
    constexpr float pi = std::numbers::pi_v<float>;
    std::vector<Point> out;
    // Angles grow clockwise because y points down, so -pi/2 is the top. The arcs must follow in
    // this order for the outline not to cross itself.
    addArc(out, width - r, r, r, -pi / 2, segments);      // top right
    addArc(out, width - r, height - r, r, 0, segments);   // bottom right
    addArc(out, r, height - r, r, pi / 2, segments);      // bottom left
    addArc(out, r, r, r, pi, segments);                   // top left
    return out;
}

std::vector<Point> circle(float centerX, float centerY, float radius, int segments) {
    segments = std::max(segments, 3);
    std::vector<Point> out;
    // Stops before the full turn, which would repeat the first point.
    for (int i = 0; i < segments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centerX + radius * std::cos(a), centerY + radius * std::sin(a)});
    }
    return out;
}

} // namespace platform
