#include "platform/sdl/SoftwareTriangleLimit.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {

// Even untextured triangles with edges past this would bring SDL's edge sums near 2^31.
constexpr float kLongestEdge = 8192.0f;
// SDL truncates each corner to whole pixels, which can lengthen an edge by up to 2 * sqrt(2).
constexpr float kTruncationSlack = 3.0f;

} // namespace

float softwareSafeEdge(int textureWidth, int textureHeight) {
    double texels = std::max({textureWidth, textureHeight, 1});
    // A triangle with edges at most L has a doubled area at most (sqrt(3) / 2) L^2, which SDL
    // scales by 4: keeping texels * 4 * L^2 within INT_MAX leaves a margin of about 13%.
    double edge = std::sqrt(static_cast<double>(INT_MAX) / (4.0 * texels)) - kTruncationSlack;
    return std::min(kLongestEdge, static_cast<float>(std::floor(edge)));
}

} // namespace platform
