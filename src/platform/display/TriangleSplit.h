#pragma once

// Cuts triangles with edges longer than a limit into smaller ones that cover the same area with
// the same texture mapping, colours and alpha (interpolated at the cut points).
//
// Only edges longer than the limit are halved, and whether an edge is halved and where depends
// on its two end vertices alone. Two triangles that share an edge (the halves of a quad, or
// neighbouring images) therefore cut it at the same points, and the pieces meet without
// T-junctions: the rasterizer leaves no gaps along the cuts.

#include <span>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Vertex.h"

namespace platform {

// True when some triangle of the list has an edge longer than maxEdge.
bool hasLongEdge(std::span<const Vertex> vertices, std::span<const int> indices, float maxEdge);

// Writes into outVertices the input vertices followed by new ones, and into outIndices the
// triangles, each edge at most maxEdge long. Triangles that need no cut keep their indices; each
// piece of a cut one has three vertices of its own, shared with no other triangle. Pieces that
// lie wholly outside `visible` are left out, so that huge off-screen geometry does not explode
// into pieces. Triangles naming a vertex out of range are skipped.
void splitLongEdges(std::span<const Vertex> vertices, std::span<const int> indices, float maxEdge,
                    const Rectangle& visible, std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

// True for a picture quad (four corners, two triangles) that lies square on the screen with its
// texture turned a quarter: a side that runs across the screen runs down the texture. SDL's
// software renderer takes such a pair of triangles for a plain rectangle copy and draws the
// texture untransposed, squeezed into the wrong corner.
bool isQuarterTurnedRectangle(std::span<const Vertex> vertices, std::span<const int> indices);

// The same quad as four triangles around its centre, which no renderer takes for a rectangle.
void fanQuad(std::span<const Vertex> vertices, std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

} // namespace platform
