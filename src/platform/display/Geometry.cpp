/*
 * Computes rectangle overlaps, unions and bounds from edge coordinates, and composes and inverts
 * affine matrices. The matrices follow the row-vector layout, so the product in then() applies its
 * left operand first.
 */
#include "platform/display/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Rectangle Rectangle::intersection(const Rectangle& other) const {
    float l = std::max(left(), other.left());
    float t = std::max(top(), other.top());
    float r = std::min(right(), other.right());
    float btm = std::min(bottom(), other.bottom());
    // Rectangles that only share an edge count as apart: spans 0 to 10 and 10 to 20 give r == l
    // and so zero size.
    if (r <= l || btm <= t) return {l, t, 0.0f, 0.0f};
    return {l, t, r - l, btm - t};
}

Rectangle Rectangle::united(const Rectangle& other) const {
    // Both sides must be zero to count as absent; a line of width 5 and height 0 still widens the
    // union.
    if (width == 0.0f && height == 0.0f) return other;
    if (other.width == 0.0f && other.height == 0.0f) return *this;
    float l = std::min(left(), other.left());
    float t = std::min(top(), other.top());
    float r = std::max(right(), other.right());
    float btm = std::max(bottom(), other.bottom());
    return {l, t, r - l, btm - t};
}

Rectangle Rectangle::bounding(const Point* points, int count) {
    if (count <= 0) return {};
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Matrix Matrix::then(const Matrix& m) const {
    // The old translation runs through m's linear part before m's own is added: a move by 10
    // followed by a scaling by 2 gives tx = 20.
    return {a * m.a + b * m.c,           a * m.b + b * m.d,
            c * m.a + d * m.c,           c * m.b + d * m.d,
            tx * m.a + ty * m.c + m.tx,  tx * m.b + ty * m.d + m.ty};
}

Matrix Matrix::inverted() const {
    float det = determinant();
    if (det == 0.0f) return {0, 0, 0, 0, 0, 0}; // a collapsed object maps everything to its origin
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone after the linear part. With scale 2 and tx 10, ia is 0.5 and the
    // new tx is -5, so 3 maps to 16 and back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Matrix Matrix::rotationDegrees(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

} // namespace platform
