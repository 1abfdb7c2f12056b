#include "bake/UsedPart.h"

#include "bake/EdgeBleed.h"

#include <algorithm>
#include <cstring>

namespace bake {

namespace {

bool nonZero(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return (p[0] | p[1] | p[2] | p[3]) != 0;
}

}  // namespace

Size usedPartOf(const Image& page, Size reach) {
    int right = 0, bottom = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = page.width - 1; x >= 0; --x)
            if (nonZero(page, x, y)) {
                right = std::max(right, x + 1);
                bottom = y + 1;
                break;
            }
    right = std::max(right, reach.width);
    bottom = std::max(bottom, reach.height);
    return {std::min(page.width, right + kFilterMargin), std::min(page.height, bottom + kFilterMargin)};
}

Image cropToUsedPart(const Image& page, Size reach) {
    // Bled before measuring: the bleed colours transparent pixels beside visible ones, which the
    // game counts as used; bleeding again when written changes nothing.
    Image bled = page;
    bleedIntoTransparentEdges(bled);
    const Size used = usedPartOf(bled, reach);
    if (used.width == page.width && used.height == page.height) return bled;
    return bled.crop(0, 0, used.width, used.height);
}

}  // namespace bake
