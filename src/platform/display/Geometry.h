#pragma once

// Plain 2D geometry for the display tree: points, axis-aligned rectangles and affine matrices.

namespace platform {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// An axis-aligned rectangle; x, y is its top-left corner.
struct Rectangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0.0f || height <= 0.0f; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }

    // The overlap of both rectangles; empty (zero size) when they do not meet.
    Rectangle intersection(const Rectangle& other) const;
    // The smallest rectangle holding both; a zero-size rectangle counts as absent.
    Rectangle united(const Rectangle& other) const;
    // The smallest rectangle holding every point.
    static Rectangle bounding(const Point* points, int count);
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform followed by `after` (apply this first, then after).
    Matrix then(const Matrix& after) const;
    Matrix inverted() const;
    float determinant() const { return a * d - b * c; }

    static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotationDegrees(float degrees);
};

} // namespace platform
