/*
 * Gives fully transparent pixels the average colour of their visible neighbours, reading from a
 * copy and writing colour alone into the image.
 */
#include "bake/EdgeBleed.h"

namespace bake {

void bleedIntoTransparentEdges(Image& image) {
    const Image source = image;
    const int width = image.width, height = image.height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (source.pixel(x, y)[3] != 0) continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const std::uint8_t* p = source.pixel(nx, ny);
                    if (p[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++count;
                }
            }
            // With no visible neighbour the pixel keeps its colour, so the bleed is one pixel
            // wide.
            if (count == 0) continue;
            std::uint8_t* out = image.pixel(x, y);
            // Neighbours count equally whatever their alpha, and the division rounds down: 200 and
            // 101 give 150.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / count);
        }
    }
}

} // namespace bake
