#include "platform/display/ImageDecode.h"

#include <spng.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/display/Texture.h"

namespace platform {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(std::span<const std::uint8_t> encoded) {
    return encoded.size() >= sizeof kPngSignature && std::memcmp(encoded.data(), kPngSignature, sizeof kPngSignature) == 0;
}

[[noreturn]] void fail(const std::string& reason) { throw TextureError("cannot decode image: " + reason); }

struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

void releaseMalloced(void* data) { std::free(data); }
void releaseStb(void* data) { stbi_image_free(data); }

DecodedImage decodePng(std::span<const std::uint8_t> encoded) {
    std::unique_ptr<spng_ctx, SpngFree> context(spng_ctx_new(0));
    if (!context) fail("out of memory");
    if (int error = spng_set_png_buffer(context.get(), encoded.data(), encoded.size())) fail(spng_strerror(error));
    spng_ihdr header{};
    if (int error = spng_get_ihdr(context.get(), &header)) fail(spng_strerror(error));
    if (header.width > static_cast<std::uint32_t>(kMaxDecodedSide) ||
        header.height > static_cast<std::uint32_t>(kMaxDecodedSide))
        fail(std::to_string(header.width) + "x" + std::to_string(header.height) + " pixels, more than " +
             std::to_string(kMaxDecodedSide) + " a side");
    std::size_t size = 0;
    if (int error = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size)) fail(spng_strerror(error));
    // Not zeroed: the decoder writes every byte, and pages never written stay out of memory.
    RgbaBuffer rgba(static_cast<std::uint8_t*>(std::malloc(size)), RgbaFree{releaseMalloced});
    if (!rgba) fail("out of memory for " + std::to_string(header.width) + "x" + std::to_string(header.height));
    if (int error = spng_decode_image(context.get(), rgba.get(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        fail(spng_strerror(error));
    return {static_cast<int>(header.width), static_cast<int>(header.height), std::move(rgba)};
}

DecodedImage decodeOther(std::span<const std::uint8_t> encoded) {
    if (encoded.size() > static_cast<std::size_t>(INT32_MAX)) fail("more than 2 GB of data");
    int width = 0, height = 0, channels = 0;
    RgbaBuffer rgba(stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height,
                                          &channels, 4),
                    RgbaFree{releaseStb});
    if (!rgba) fail(stbi_failure_reason());
    return {width, height, std::move(rgba)};
}

} // namespace

DecodedImage decodeImage(std::span<const std::uint8_t> encoded) {
    if (encoded.empty()) fail("no data");
    return isPng(encoded) ? decodePng(encoded) : decodeOther(encoded);
}

} // namespace platform
