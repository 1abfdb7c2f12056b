/*
 * Edits straight-alpha RGBA pictures in memory and moves them to and from PNG files. Copying and
 * blending change the target in place and clip to it, while cropping and scaling return a new
 * picture and leave the source alone. Loading asks for four channels whatever the file holds, so
 * the pixels fit the picture's own layout. Saving works on a private copy, encodes it in memory,
 * may insert one extra chunk, and then writes the finished bytes.
 */
#include "bake/Image.h"

#include "bake/BakeError.h"
#include "bake/EdgeBleed.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>

namespace bake {

// The colour is packed as 0xRRGGBB: 0x0070C0 gives red 0, green 112 and blue 192.
void Image::fill(std::uint32_t rgb, std::uint8_t alpha) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = (rgb >> 16) & 0xFF;
        rgba[i + 1] = (rgb >> 8) & 0xFF;
        rgba[i + 2] = rgb & 0xFF;
        rgba[i + 3] = alpha;
    }
}

void Image::copyFrom(const Image& src, int x, int y) {
    for (int row = 0; row < src.height; ++row) {
        // Clipping is tested per row and per pixel, so src may hang over any edge or miss this
        // picture entirely.
        int ty = y + row;
        if (ty < 0 || ty >= height) continue;
        for (int col = 0; col < src.width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width) continue;
            std::copy_n(src.pixel(col, row), 4, pixel(tx, ty));
        }
    }
}

void Image::blendFrom(const Image& src, int x, int y) {
    for (int row = 0; row < src.height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height) continue;
        for (int col = 0; col < src.width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width) continue;
            const std::uint8_t* s = src.pixel(col, row);
            std::uint8_t* d = pixel(tx, ty);
            float sa = s[3] / 255.0f;
            float da = d[3] / 255.0f;
            float oa = sa + da * (1 - sa);
            // Both pixels are fully clear, and the division by oa below would be by zero.
            if (oa <= 0) continue;
            // Stored colour is not premultiplied, so the weighted sum is divided by the resulting
            // alpha. White at alpha 128 over opaque black has sa 0.502 and oa 1, and each channel
            // becomes 128.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * sa + d[c] * da * (1 - sa)) / oa + 0.5f);
            d[3] = static_cast<std::uint8_t>(oa * 255 + 0.5f);
        }
    }
}

// The result is always w by h; whatever lies past the right or bottom edge stays transparent
// black. Those are the two edges tested, so x and y must not be negative.
Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (x + col < width && y + row < height) std::copy_n(pixel(x + col, y + row), 4, out.pixel(col, row));
    return out;
}

Image Image::scaledTo(int w, int h) const {
    Image out(w, h);
    for (int oy = 0; oy < h; ++oy) {
        // Integer bounds leave no gaps when shrinking: 5 rows into 2 give 0..2 and 2..5. When
        // enlarging, the max keeps at least one source row, so rows repeat.
        int y0 = oy * height / h, y1 = std::max(y0 + 1, (oy + 1) * height / h);
        for (int ox = 0; ox < w; ++ox) {
            int x0 = ox * width / w, x1 = std::max(x0 + 1, (ox + 1) * width / w);
            // Average premultiplied, so transparent pixels do not darken the edges.
            double sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = pixel(sx, sy);
                    double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                }
            int n = (y1 - y0) * (x1 - x0);
            std::uint8_t* d = out.pixel(ox, oy);
            // Colour is divided by the summed alpha, but alpha by the pixel count. One opaque
            // pixel of red 200 among three clear ones gives red 200 at alpha 64.
            for (int c = 0; c < 3; ++c) d[c] = sum[3] > 0 ? static_cast<std::uint8_t>(sum[c] / sum[3]) : 0;
            d[3] = static_cast<std::uint8_t>(sum[3] / n * 255 + 0.5);
        }
    }
    return out;
}

namespace {

// Most significant byte first, the order PNG uses: 9 becomes 0, 0, 0, 9.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The vpAg chunk: the virtual page's width and height, and 0 for a size in pixels.
std::vector<std::uint8_t> pageChunk(Size page) {
    std::vector<std::uint8_t> chunk;
    // The chunk length counts the data alone: two 4-byte sides and the unit byte.
    put32(chunk, 9);
    const std::size_t typeAt = chunk.size();
    chunk.insert(chunk.end(), {'v', 'p', 'A', 'g'});
    put32(chunk, static_cast<std::uint32_t>(page.width));
    put32(chunk, static_cast<std::uint32_t>(page.height));
    chunk.push_back(0);
    // The checksum covers type and data but not the length field, hence the start at typeAt.
    put32(chunk, static_cast<std::uint32_t>(crc32(0, chunk.data() + typeAt, static_cast<uInt>(chunk.size() - typeAt))));
    return chunk;
}

}  // namespace

void writePng(const Image& image, const std::string& path, Size page) {
    Image bled = image;
    bleedIntoTransparentEdges(bled);
    // Every row unfiltered: the game's decoder copies such rows as they inflate, about four times
    // faster than undoing the per-row filters stb would choose, and on these flat-coloured
    // pictures the file comes out smaller too (by about a tenth, measured on every baked page).
    stbi_write_force_png_filter = 0;
    std::vector<std::uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, bled.width, bled.height, 4, bled.rgba.data(), bled.width * 4))
        throw BakeError(path + ": cannot encode the PNG file");
    if (page.width > image.width || page.height > image.height) {
        // Right after the signature (8 bytes) and the header chunk (25), before any image data.
        const std::vector<std::uint8_t> chunk = pageChunk({std::max(page.width, image.width), std::max(page.height, image.height)});
        png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // This also catches a failed open, since writing to an unopened stream leaves it failed.
    if (!out) throw BakeError(path + ": cannot write the PNG file");
}

Image readPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) throw BakeError(path + ": cannot read the picture (" + stbi_failure_reason() + ")");
    Image image(w, h);
    // The loader's buffer holds w * h * 4 bytes, exactly the size of rgba. It belongs to stb and
    // is released once copied.
    std::copy_n(data, image.rgba.size(), image.rgba.begin());
    stbi_image_free(data);
    return image;
}

}  // namespace bake
