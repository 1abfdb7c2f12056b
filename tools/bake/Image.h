#pragma once
// A straight-alpha RGBA picture in memory, with the few operations the baker needs.
#include "bake/Packer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, row-major, not premultiplied

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }

    void fill(std::uint32_t rgb, std::uint8_t alpha = 255);
    // Copies src unchanged (no blending) with its top-left corner at (x, y).
    void copyFrom(const Image& src, int x, int y);
    // Draws src over this picture ("source over" blending) with its top-left corner at (x, y).
    void blendFrom(const Image& src, int x, int y);
    Image crop(int x, int y, int w, int h) const;
    // Shrinks by averaging the source pixels under each target pixel; used for contact-sheet thumbnails.
    Image scaledTo(int w, int h) const;
};

// Writes the picture as PNG with its transparent edge pixels bled (see EdgeBleed.h), rows unfiltered.
// A `page` larger than the picture (a page cut to its used part) is named in a vpAg chunk, the
// virtual page the picture is the top-left part of, so texture coordinates keep running over it.
void writePng(const Image& image, const std::string& path, Size page = {});
Image readPng(const std::string& path);

}  // namespace bake
