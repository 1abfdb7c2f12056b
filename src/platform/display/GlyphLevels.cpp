#include "platform/display/GlyphLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/display/FontMetrics.h"
#include "platform/display/Texture.h"

namespace platform::GlyphLevels {

namespace {

constexpr int kBorder = 1;         // clear texels round each shrunk glyph on its level page
constexpr int kPageWidth = 1024;   // level pages are this wide (or as wide as their widest glyph)

// One glyph's shrunk texels, straight alpha, with its border.
struct Cell {
    char32_t id = 0;
    int width = 0, height = 0; // with the border
    int x = 0, y = 0;          // on the level page
    float areaWidth = 0, areaHeight = 0;
    std::vector<std::uint8_t> rgba;
};

// Averages each block of factor x factor texels of the glyph's baked area (texels outside it
// count as clear), weighting colours by their alpha so clear texels darken no edge.
Cell shrink(char32_t id, const Glyph& glyph, const TexturePixels& page, int factor) {
    Cell cell;
    cell.id = id;
    cell.areaWidth = glyph.width / static_cast<float>(factor);
    cell.areaHeight = glyph.height / static_cast<float>(factor);
    const int inner = static_cast<int>(std::ceil(cell.areaWidth));
    const int innerHeight = static_cast<int>(std::ceil(cell.areaHeight));
    cell.width = inner + 2 * kBorder;
    cell.height = innerHeight + 2 * kBorder;
    cell.rgba.assign(static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(cell.height) * 4, 0);
    const std::span<const std::uint8_t> texels = page.rgba();
    const int left = static_cast<int>(glyph.x), top = static_cast<int>(glyph.y);
    const int right = std::min(page.width(), left + static_cast<int>(glyph.width));
    const int bottom = std::min(page.height(), top + static_cast<int>(glyph.height));
    const std::uint32_t block = static_cast<std::uint32_t>(factor * factor);
    const std::size_t pitch = static_cast<std::size_t>(page.width()) * 4;
    for (int row = 0; row < innerHeight; ++row)
        for (int column = 0; column < inner; ++column) {
            std::uint32_t alpha = 0;
            std::uint64_t red = 0, green = 0, blue = 0;
            const int x0 = left + column * factor, x1 = std::min(right, x0 + factor);
            for (int y = top + row * factor; y < std::min(bottom, top + (row + 1) * factor); ++y) {
                const std::uint8_t* t = &texels[static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x0) * 4];
                for (int x = x0; x < x1; ++x, t += 4) {
                    alpha += t[3];
                    red += static_cast<std::uint32_t>(t[0]) * t[3];
                    green += static_cast<std::uint32_t>(t[1]) * t[3];
                    blue += static_cast<std::uint32_t>(t[2]) * t[3];
                }
            }
            if (alpha == 0) continue;
            std::uint8_t* out = &cell.rgba[(static_cast<std::size_t>(row + kBorder) * cell.width + column + kBorder) * 4];
            out[0] = static_cast<std::uint8_t>((red + alpha / 2) / alpha);
            out[1] = static_cast<std::uint8_t>((green + alpha / 2) / alpha);
            out[2] = static_cast<std::uint8_t>((blue + alpha / 2) / alpha);
            out[3] = static_cast<std::uint8_t>((alpha + block / 2) / block);
        }
    return cell;
}

// Gives each clear texel the mean colour of its drawn neighbours, as the baker does for its
// pages: a filtering renderer that blends a glyph's edge with clear texels then blends in the
// glyph's own colour, not black.
void bleedEdges(Cell& cell) {
    const std::vector<std::uint8_t> before = cell.rgba;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) {
            std::uint8_t* out = &cell.rgba[(static_cast<std::size_t>(y) * cell.width + x) * 4];
            if (out[3] != 0) continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= cell.width || ny >= cell.height) continue;
                    const std::uint8_t* n = &before[(static_cast<std::size_t>(ny) * cell.width + nx) * 4];
                    if (n[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += n[c];
                    ++count;
                }
            if (count == 0) continue;
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / count);
        }
}

// Places the cells in rows on one page; returns the page's size.
std::pair<int, int> pack(std::vector<Cell>& cells) {
    int width = kPageWidth;
    for (const Cell& cell : cells) width = std::max(width, cell.width);
    int x = 0, y = 0, rowHeight = 0;
    for (Cell& cell : cells) {
        if (x + cell.width > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        cell.x = x;
        cell.y = y;
        x += cell.width;
        rowHeight = std::max(rowHeight, cell.height);
    }
    return {width, std::max(1, y + rowHeight)};
}

} // namespace

int levelFor(float scale) {
    if (!(scale > 0.0f) || scale >= std::sqrt(0.5f)) return 0;
    const int level = static_cast<int>(std::lround(std::log2(1.0f / scale)));
    return std::clamp(level, 0, kLevels);
}

std::unordered_map<char32_t, std::shared_ptr<Texture>> build(const FontMetrics& metrics,
                                                             const std::vector<std::shared_ptr<Texture>>& pages,
                                                             int level) {
    const int factor = 1 << std::clamp(level, 1, kLevels);
    std::vector<Cell> cells;
    for (const auto& [id, glyph] : metrics.glyphs()) {
        if (glyph.width <= 0 || glyph.height <= 0) continue;
        const auto& page = pages.at(static_cast<std::size_t>(glyph.page));
        cells.push_back(shrink(id, glyph, *page->pixels(), factor));
        bleedEdges(cells.back());
    }
    // Tall glyphs first keep the rows even; the id settles ties, so every run packs alike.
    std::sort(cells.begin(), cells.end(),
              [](const Cell& a, const Cell& b) { return a.height != b.height ? a.height > b.height : a.id < b.id; });
    const auto [width, height] = pack(cells);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (const Cell& cell : cells)
        for (int row = 0; row < cell.height; ++row)
            std::copy_n(&cell.rgba[static_cast<std::size_t>(row) * cell.width * 4], cell.width * 4,
                        &rgba[(static_cast<std::size_t>(cell.y + row) * width + cell.x) * 4]);
    const auto levelPage = Texture::fromPixels(width, height, std::move(rgba));
    std::unordered_map<char32_t, std::shared_ptr<Texture>> glyphs;
    for (const Cell& cell : cells)
        glyphs[cell.id] = Texture::fromRegion(levelPage, {static_cast<float>(cell.x + kBorder),
                                                          static_cast<float>(cell.y + kBorder), cell.areaWidth,
                                                          cell.areaHeight});
    return glyphs;
}

} // namespace platform::GlyphLevels
