#pragma once

// Decoding a picture's bytes into straight-alpha RGBA, 8 bits a channel, rows top to bottom.
//
// PNG goes through libspng straight into the one buffer that is handed out: no inflated copy
// of the whole image is held beside it, so a decode's peak is the picture's own size. Every
// colour type and bit depth comes out as stb_image gives it (palette and grey expanded, tRNS
// applied, 16-bit samples cut to their high byte, no gamma). Any other format stb_image reads
// (JPEG, BMP, ...) still goes through stb_image.

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

// Frees decoded pixels with the allocator of the decoder that made them.
struct RgbaFree {
    void (*release)(void*) = nullptr;
    void operator()(std::uint8_t* data) const {
        if (data && release) release(data);
    }
};
using RgbaBuffer = std::unique_ptr<std::uint8_t, RgbaFree>;

struct DecodedImage {
    int width = 0;
    int height = 0;
    RgbaBuffer rgba; // width * height * 4 bytes
};

// The largest side a picture may have: more than any renderer takes, and a bound on what a
// damaged or hostile header can make the decoder allocate.
inline constexpr int kMaxDecodedSide = 16384;

// Throws TextureError ("cannot decode image: <reason>") for anything that is not a whole,
// readable picture; never reads outside `encoded`.
DecodedImage decodeImage(std::span<const std::uint8_t> encoded);

// The page a width x height picture is the top-left part of. The baker writes a page cut to the
// part that holds anything and names the whole page in a vpAg chunk (the virtual page, as image
// tools write it for a cropped picture); texture coordinates run over that page, so the cut page
// and the whole one give a renderer the same coordinates. The picture's own size when the bytes
// name no page, or a page that does not hold the picture or is larger than kMaxDecodedSide.
struct PageSize {
    int width = 0;
    int height = 0;
};
PageSize pageSizeOf(std::span<const std::uint8_t> encoded, int width, int height);

} // namespace platform
