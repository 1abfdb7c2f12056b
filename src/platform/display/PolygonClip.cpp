/*
 * Cuts and splits polygons for masking, without any shared state. convexPieces passes a convex
 * polygon through and sends any other to triangulate; clipConvex can then cut a subject against
 * one piece at a time. Both windings work because cross products are multiplied by the sign of
 * signedArea2. The convexity test and the triangulation first remove repeated points through
 * distinctPoints.
 */
#include "platform/display/PolygonClip.h"

#include <cmath>

namespace platform {

namespace {

// Twice the signed area of triangle a, b, c. The sign tells on which side of the line a-b point c
// lies, and zero means on the line: (0,0), (1,0), (0,1) gives 1.
float cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Mixes each 8-bit channel on its own so that none carries into its neighbour. Halfway from
// 0x000000 to 0xFF0000, red is 127.5, rounded to 128, giving 0x800000.
std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, float t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        float ca = static_cast<float>((a >> shift) & 0xFF);
        float cb = static_cast<float>((b >> shift) & 0xFF);
        auto c = static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t));
        out |= (c & 0xFF) << shift;
    }
    return out;
}

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    Vertex v;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    v.alpha = a.alpha + (b.alpha - a.alpha) * t;
    v.color = a.color == b.color ? a.color : lerpColor(a.color, b.color, t);
    return v;
}

// Drops repeated consecutive points, which would make zero-length edges.
std::vector<Point> distinctPoints(std::span<const Point> polygon) {
    std::vector<Point> out;
    for (Point p : polygon) {
        if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
        out.push_back(p);
    }
    while (out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y) out.pop_back();
    return out;
}

// Inside means that no two of the three sides disagree in sign, so either winding works and a
// point on the edge counts as inside.
bool insideTriangle(Point p, Point a, Point b, Point c) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

} // namespace

// Shoelace sum; the modulo adds the closing edge from the last point to the first.
float signedArea2(std::span<const Point> polygon) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Convex when all turns go the same way. Straight corners are skipped, and points all on one line
// give false because no turn sets `sign`.
bool isConvex(std::span<const Point> polygon) {
    auto points = distinctPoints(polygon);
    if (points.size() < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        float turn = cross(points[i], points[(i + 1) % points.size()], points[(i + 2) % points.size()]);
        if (turn == 0.0f) continue;
        int s = turn > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;
}

bool pointInPolygon(Point p, std::span<const Point> polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Point a = polygon[i], b = polygon[j];
        // Counts the edges that a ray from p towards larger x crosses. The uneven comparison
        // counts a shared vertex once and leaves out horizontal edges, so the division is never by
        // zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Each clip edge keeps what lies on its inner side, and the output of one edge is the input of the
// next. This holds only for a convex `clip`, whose inside is the overlap of all its edges' inner
// sides.
std::vector<Vertex> clipConvex(std::span<const Vertex> subject, std::span<const Point> clip) {
    std::vector<Vertex> output(subject.begin(), subject.end());
    if (clip.size() < 3) return {};
    // Makes the inner side positive for either winding.
    float orientation = signedArea2(clip) >= 0 ? 1.0f : -1.0f;
    std::vector<Vertex> input;
    for (std::size_t e = 0; e < clip.size() && !output.empty(); ++e) {
        Point a = clip[e], b = clip[(e + 1) % clip.size()];
        auto side = [&](const Vertex& v) { return cross(a, b, {v.x, v.y}) * orientation; };
        input.swap(output);
        output.clear();
        for (std::size_t i = 0; i < input.size(); ++i) {
            const Vertex& current = input[i];
            const Vertex& previous = input[(i + input.size() - 1) % input.size()];
            float sc = side(current), sp = side(previous);
            if (sc >= 0) {
                // The cut lies where the side value reaches zero: from -1 to 3 that is -1 / (-1 -
                // 3) = 0.25 of the way. One value is negative and the other is not, so the divisor
                // is never zero.
                if (sp < 0) output.push_back(lerp(previous, current, sp / (sp - sc)));
                output.push_back(current);
            } else if (sp >= 0) {
                output.push_back(lerp(previous, current, sp / (sp - sc)));
            }
        }
    }
    if (output.size() < 3) return {};
    return output;
}

// Ear clipping: cuts off one corner at a time until three points are left. Each cut adds at most
// one triangle, so n points give at most n - 2; a six-point L gives up to four.
std::vector<std::array<Point, 3>> triangulate(std::span<const Point> polygon) {
    std::vector<Point> points = distinctPoints(polygon);
    std::vector<std::array<Point, 3>> triangles;
    if (points.size() < 3 || signedArea2(points) == 0.0f) return triangles;
    float orientation = signedArea2(points) > 0 ? 1.0f : -1.0f;
    std::vector<std::size_t> remaining(points.size());
    // Holds indices rather than points, so that corners are told apart by index even where
    // coordinates repeat.
    for (std::size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;

    std::size_t guard = remaining.size() * remaining.size() + 8; // a self-crossing polygon must not loop forever
    std::size_t i = 0;
    while (remaining.size() > 3 && guard-- > 0) {
        std::size_t n = remaining.size();
        Point a = points[remaining[(i + n - 1) % n]], b = points[remaining[i % n]], c = points[remaining[(i + 1) % n]];
        float turn = cross(a, b, c) * orientation;
        bool ear = turn > 0;
        // A corner that turns the right way is an ear only if no other remaining point lies in or
        // on its triangle; otherwise the cut could cover area outside the polygon.
        for (std::size_t k = 0; ear && k < n; ++k) {
            std::size_t idx = remaining[k];
            if (idx == remaining[(i + n - 1) % n] || idx == remaining[i % n] || idx == remaining[(i + 1) % n]) continue;
            if (insideTriangle(points[idx], a, b, c)) ear = false;
        }
        // A straight corner covers no area, so it is dropped without a triangle.
        if (ear || turn == 0.0f) {
            if (ear) triangles.push_back({a, b, c});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % n));
            // The next corner has moved into position i; the modulo handles removal of the last
            // one.
            i = i % remaining.size();
        } else {
            i = (i + 1) % n;
        }
    }
    // Exactly three points are left unless the guard ran out; then the triangles found so far are
    // returned.
    if (remaining.size() == 3) {
        Point a = points[remaining[0]], b = points[remaining[1]], c = points[remaining[2]];
        if (cross(a, b, c) != 0.0f) triangles.push_back({a, b, c});
    }
    return triangles;
}

std::vector<std::vector<Point>> convexPieces(std::span<const Point> polygon) {
    std::vector<std::vector<Point>> pieces;
    // Keeping a convex polygon whole means one cut per subject instead of one per triangle.
    if (isConvex(polygon)) {
        pieces.push_back(distinctPoints(polygon));
        return pieces;
    }
    for (const auto& t : triangulate(polygon)) pieces.push_back({t[0], t[1], t[2]});
    return pieces;
}

} // namespace platform
