#pragma once

// CPU geometry for polygon masks: Sutherland-Hodgman clipping of textured, coloured polygons
// against a convex polygon, ear-clipping triangulation of simple polygons, and point tests.
// Every renderer can draw the result, since it is plain triangles.

#include <array>
#include <span>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Vertex.h"

namespace platform {

// Twice the signed area; positive for clockwise winding on screen (y grows downwards).
float signedArea2(std::span<const Point> polygon);
bool isConvex(std::span<const Point> polygon);
// Even-odd rule; points on an edge may fall either way.
bool pointInPolygon(Point p, std::span<const Point> polygon);

// The part of a convex `subject` polygon that lies inside the convex `clip` polygon (either
// winding). Positions, texture coordinates, colours and alpha are interpolated along cut edges.
// Empty when nothing is left.
std::vector<Vertex> clipConvex(std::span<const Vertex> subject, std::span<const Point> clip);

// Triangles covering a simple polygon (convex or concave, either winding). Degenerate input
// (fewer than three distinct points, or zero area) gives none.
std::vector<std::array<Point, 3>> triangulate(std::span<const Point> polygon);

// Convex pieces that exactly cover a simple polygon: the polygon itself when convex, else its
// triangles.
std::vector<std::vector<Point>> convexPieces(std::span<const Point> polygon);

} // namespace platform
