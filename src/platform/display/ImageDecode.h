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

} // namespace platform
