// A picture from outside (a downloaded location bundle, a cached photo), damaged or hostile:
// decoding gives pixels of the size the header names, or a TextureError; never a crash, never a
// read outside the input or a write outside the pixels.
#include "platform/display/ImageDecode.h"
#include "platform/display/Texture.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::DecodedImage image = platform::decodeImage(std::span<const std::uint8_t>(data, size));
        // Touching the last byte makes a short buffer show under the sanitizers.
        const std::size_t bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
        volatile std::uint8_t last = image.rgba.get()[bytes - 1];
        (void)last;
    } catch (const platform::TextureError&) {
    }
    return 0;
}
