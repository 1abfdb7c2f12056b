#pragma once

// Reads the baked pixels of a GUI picture, for checks of what a picture draws where.

#include <cstddef>

#include "platform/display/Geometry.h"
#include "platform/display/Texture.h"

namespace testsupport {

// The alpha (0..255) of a picture's pixel under a point of the picture's own space.
inline int alphaAt(const platform::Texture& picture, platform::Point at) {
    const auto& frame = picture.frame();
    const float left = frame ? -frame->x : 0.0f, top = frame ? -frame->y : 0.0f;
    const float regionW = picture.rotated() ? picture.region().height : picture.region().width;
    const float regionH = picture.rotated() ? picture.region().width : picture.region().height;
    const float u = (at.x - left) / regionW, v = (at.y - top) / regionH;
    if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) return 0;
    float pageU = 0.0f, pageV = 0.0f;
    picture.mapUv(u, v, pageU, pageV);
    const auto& page = *picture.pixels();
    // Texture coordinates run over the whole page, of which the pixels may be the top-left part.
    const int x = static_cast<int>(pageU * static_cast<float>(page.pageWidth()));
    const int y = static_cast<int>(pageV * static_cast<float>(page.pageHeight()));
    if (x >= page.width() || y >= page.height()) return 0;
    return page.rgba()[(static_cast<std::size_t>(y) * page.width() + x) * 4 + 3];
}

} // namespace testsupport
