#include "platform/display/TriangleSplit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// Halving an edge this many times shrinks it 16 million-fold; a piece still too long after that
// is absurd geometry and is dropped rather than drawn wrongly.
constexpr int kMaxDepth = 24;

float squaredLength(const Vertex& a, const Vertex& b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// Every term is symmetric in a and b, so both triangles beside an edge get the very same point.
std::uint32_t averageColor(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF);
        out |= ((sum + 1) / 2) << shift;
    }
    return out;
}

Vertex midpointOf(const Vertex& a, const Vertex& b) {
    Vertex m;
    m.x = (a.x + b.x) * 0.5f;
    m.y = (a.y + b.y) * 0.5f;
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    m.color = a.color == b.color ? a.color : averageColor(a.color, b.color);
    m.alpha = (a.alpha + b.alpha) * 0.5f;
    return m;
}

bool validTriangle(std::span<const int> indices, std::size_t i, std::size_t count) {
    for (std::size_t k = i; k < i + 3; ++k)
        if (indices[k] < 0 || static_cast<std::size_t>(indices[k]) >= count) return false;
    return true;
}

class Splitter {
public:
    Splitter(float maxEdge, const Rectangle& visible, std::vector<Vertex>& vertices, std::vector<int>& indices)
        : maxSquared_(maxEdge * maxEdge), visible_(visible), vertices_(vertices), indices_(indices) {}

    void cut(int a, int b, int c, int depth) {
        bool longAB = isLong(a, b), longBC = isLong(b, c), longCA = isLong(c, a);
        int longCount = int{longAB} + int{longBC} + int{longCA};
        if (longCount == 0) {
            if (depth == 0) indices_.insert(indices_.end(), {a, b, c});
            else emitPiece(a, b, c);
            return;
        }
        if (depth == kMaxDepth || outside(a, b, c)) return;
        if (longCount == 3) {
            cutAll(a, b, c, depth + 1);
        } else if (longCount == 1) {
            // Turn the corners (keeping the winding) so that the long edge is a-b.
            if (longBC) cutOne(b, c, a, depth + 1);
            else if (longCA) cutOne(c, a, b, depth + 1);
            else cutOne(a, b, c, depth + 1);
        } else {
            // Turn the corners so that the short edge is c-a.
            if (!longAB) cutTwo(b, c, a, depth + 1);
            else if (!longBC) cutTwo(c, a, b, depth + 1);
            else cutTwo(a, b, c, depth + 1);
        }
    }

private:
    bool isLong(int a, int b) const { return squaredLength(vertices_[a], vertices_[b]) > maxSquared_; }

    // SDL's software renderer takes two triangles in a row that share two vertex indices for a
    // rectangle, and when they are not one it draws the wrong area; pieces share no index.
    void emitPiece(int a, int b, int c) {
        for (int corner : {a, b, c}) {
            Vertex copy = vertices_[corner];
            vertices_.push_back(copy);
            indices_.push_back(static_cast<int>(vertices_.size()) - 1);
        }
    }

    int midpoint(int a, int b) {
        vertices_.push_back(midpointOf(vertices_[a], vertices_[b]));
        return static_cast<int>(vertices_.size()) - 1;
    }

    bool outside(int a, int b, int c) const {
        const Vertex &p = vertices_[a], &q = vertices_[b], &r = vertices_[c];
        return std::max({p.x, q.x, r.x}) < visible_.left() || std::min({p.x, q.x, r.x}) > visible_.right() ||
               std::max({p.y, q.y, r.y}) < visible_.top() || std::min({p.y, q.y, r.y}) > visible_.bottom();
    }

    // Every edge long: four triangles between the corners and the three midpoints.
    void cutAll(int a, int b, int c, int depth) {
        int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
        cut(a, ab, ca, depth);
        cut(ab, b, bc, depth);
        cut(ca, bc, c, depth);
        cut(ab, bc, ca, depth);
    }

    // Only a-b long: two triangles from its midpoint to c.
    void cutOne(int a, int b, int c, int depth) {
        int ab = midpoint(a, b);
        cut(a, ab, c, depth);
        cut(ab, b, c, depth);
    }

    // a-b and b-c long, c-a short: a triangle at b and a quad, split along its shorter diagonal.
    void cutTwo(int a, int b, int c, int depth) {
        int ab = midpoint(a, b), bc = midpoint(b, c);
        cut(ab, b, bc, depth);
        if (squaredLength(vertices_[a], vertices_[bc]) <= squaredLength(vertices_[ab], vertices_[c])) {
            cut(a, ab, bc, depth);
            cut(a, bc, c, depth);
        } else {
            cut(a, ab, c, depth);
            cut(ab, bc, c, depth);
        }
    }

    float maxSquared_;
    Rectangle visible_;
    std::vector<Vertex>& vertices_;
    std::vector<int>& indices_;
};

} // namespace

bool hasLongEdge(std::span<const Vertex> vertices, std::span<const int> indices, float maxEdge) {
    float maxSquared = maxEdge * maxEdge;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!validTriangle(indices, i, vertices.size())) continue;
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        if (squaredLength(a, b) > maxSquared || squaredLength(b, c) > maxSquared || squaredLength(c, a) > maxSquared)
            return true;
    }
    return false;
}

void splitLongEdges(std::span<const Vertex> vertices, std::span<const int> indices, float maxEdge,
                    const Rectangle& visible, std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    outVertices.assign(vertices.begin(), vertices.end());
    outIndices.clear();
    Splitter splitter(maxEdge, visible, outVertices, outIndices);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        if (validTriangle(indices, i, vertices.size())) splitter.cut(indices[i], indices[i + 1], indices[i + 2], 0);
}

namespace {

bool near(float a, float b) { return std::abs(a - b) < 1e-3f; }

} // namespace

bool isQuarterTurnedRectangle(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.size() != 4 || indices.size() != 6) return false;
    bool turned = false;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j) {
            const Vertex& a = vertices[i];
            const Vertex& b = vertices[j];
            const bool acrossScreen = near(a.y, b.y) && !near(a.x, b.x);
            const bool downScreen = near(a.x, b.x) && !near(a.y, b.y);
            if (!acrossScreen && !downScreen) continue; // a diagonal, or a quad not square on the screen
            const bool acrossTexture = near(a.v, b.v) && !near(a.u, b.u);
            if (acrossScreen != acrossTexture) turned = true;
        }
    // Square on the screen: each corner shares its x with one corner and its y with another.
    for (std::size_t i = 0; i < 4; ++i) {
        int sameX = 0, sameY = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            if (i == j) continue;
            sameX += near(vertices[i].x, vertices[j].x);
            sameY += near(vertices[i].y, vertices[j].y);
        }
        if (sameX != 1 || sameY != 1) return false;
    }
    return turned;
}

void fanQuad(std::span<const Vertex> vertices, std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    outVertices.assign(vertices.begin(), vertices.end());
    outIndices.clear();
    Vertex centre = vertices[0];
    centre.x = centre.y = centre.u = centre.v = centre.alpha = 0.0f;
    for (const Vertex& corner : vertices) {
        centre.x += corner.x / 4;
        centre.y += corner.y / 4;
        centre.u += corner.u / 4;
        centre.v += corner.v / 4;
        centre.alpha += corner.alpha / 4;
    }
    outVertices.push_back(centre);
    // The corners in turn around the centre, by their angle from it.
    std::vector<int> order{0, 1, 2, 3};
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return std::atan2(vertices[a].y - centre.y, vertices[a].x - centre.x) <
               std::atan2(vertices[b].y - centre.y, vertices[b].x - centre.x);
    });
    for (std::size_t k = 0; k < 4; ++k) outIndices.insert(outIndices.end(), {order[k], order[(k + 1) % 4], 4});
}

} // namespace platform
