/*
 * Turns encoded bytes into RGBA pixels, choosing the decoder by the leading signature rather than
 * by any file name. Both paths read the dimensions first, refuse oversized ones, and only then
 * decode; failures leave through fail() as a TextureError. The buffer carries its own release
 * function, because the two decoders allocate differently. Separately, pageSizeOf walks the PNG
 * chunks without decoding any pixels.
 */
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
    // The size test comes first, so memcmp never reads past a short input.
    return encoded.size() >= sizeof kPngSignature && std::memcmp(encoded.data(), kPngSignature, sizeof kPngSignature) == 0;
}

[[noreturn]] void fail(const std::string& reason) { throw TextureError("cannot decode image: " + reason); }

// Lets unique_ptr free the context on every path, including the exceptions fail() throws.
struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

void releaseMalloced(void* data) { std::free(data); }
void releaseStb(void* data) { stbi_image_free(data); }

// Refused before any pixel is allocated: a header alone decides how much the decoder takes.
void failBeyondLargestSide(std::uint32_t width, std::uint32_t height) {
    // A side of exactly 16384 passes. At that limit on both sides, four bytes a pixel make 1 GiB,
    // the most a decoded RGBA picture can take.
    if (width > static_cast<std::uint32_t>(kMaxDecodedSide) || height > static_cast<std::uint32_t>(kMaxDecodedSide))
        fail(std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
             std::to_string(kMaxDecodedSide) + " a side");
}

DecodedImage decodePng(std::span<const std::uint8_t> encoded) {
    std::unique_ptr<spng_ctx, SpngFree> context(spng_ctx_new(0));
    if (!context) fail("out of memory");
    if (int error = spng_set_png_buffer(context.get(), encoded.data(), encoded.size())) fail(spng_strerror(error));
    spng_ihdr header{};
    if (int error = spng_get_ihdr(context.get(), &header)) fail(spng_strerror(error));
    failBeyondLargestSide(header.width, header.height);
    std::size_t size = 0;
    // Asks for the size in the same format as the decode below, so the buffer matches what is
    // written.
    if (int error = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size)) fail(spng_strerror(error));
    // Not zeroed: the decoder writes every byte, and pages never written stay out of memory.
    RgbaBuffer rgba(static_cast<std::uint8_t*>(std::malloc(size)), RgbaFree{releaseMalloced});
    if (!rgba) fail("out of memory for " + std::to_string(header.width) + "x" + std::to_string(header.height));
    // SPNG_DECODE_TRNS turns a tRNS chunk into alpha; without it such pictures would come out
    // opaque.
    if (int error = spng_decode_image(context.get(), rgba.get(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        fail(spng_strerror(error));
    return {static_cast<int>(header.width), static_cast<int>(header.height), std::move(rgba)};
}

DecodedImage decodeOther(std::span<const std::uint8_t> encoded) {
    // stb_image takes the length as an int, so a larger size would not survive the casts below.
    if (encoded.size() > static_cast<std::size_t>(INT32_MAX)) fail("more than 2 GB of data");
    int width = 0, height = 0, channels = 0;
    // The other formats' reader fills rows its data does not hold, so a few bytes of bitmap header
    // would otherwise take gigabytes.
    if (!stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels))
        fail(stbi_failure_reason());
    // Only positive sizes may be cast to unsigned here: -1 would become 4294967295 and be reported
    // as a huge picture. The rest are refused after the load.
    if (width > 0 && height > 0)
        failBeyondLargestSide(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    // The final 4 forces RGBA output whatever the source holds; channels still receives the file's
    // own count.
    RgbaBuffer rgba(stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height,
                                          &channels, 4),
                    RgbaFree{releaseStb});
    if (!rgba) fail(stbi_failure_reason());
    // Some readers take a header of no rows or columns as a picture; nothing can draw it.
    if (width <= 0 || height <= 0) fail(std::to_string(width) + "x" + std::to_string(height) + " pixels");
    return {width, height, std::move(rgba)};
}

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    // Each byte is widened before its shift, so a high top byte cannot overflow a signed int. The
    // bytes 0, 0, 1, 0 give 256.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

} // namespace

// Expects width and height to be the picture's decoded size. Anything unusual in the chunks falls
// back to that size instead of throwing, and the CRCs are not checked.
PageSize pageSizeOf(std::span<const std::uint8_t> encoded, int width, int height) {
    const PageSize own{width, height};
    if (!isPng(encoded)) return own;
    // The chunks before the image data: each a 4-byte length, a 4-byte type, the data and a CRC.
    for (std::size_t at = sizeof kPngSignature; encoded.size() - at >= 12;) {
        const std::uint32_t length = bigEndian32(encoded.data() + at);
        // The loop condition guarantees at least 12 bytes, so this subtraction cannot wrap.
        // Passing the test also keeps the next position within the data, which the loop's own
        // subtraction relies on.
        if (length > encoded.size() - at - 12) return own;
        const std::uint8_t* type = encoded.data() + at + 4;
        // The page must be named ahead of the pixels; a vpAg chunk after the first IDAT is not
        // looked for.
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) return own;
        // Nine bytes are two 4-byte sides and a unit byte, which is not read. The data starts 4
        // bytes past the type.
        if (std::memcmp(type, "vpAg", 4) == 0 && length == 9) {
            const std::uint32_t pageW = bigEndian32(type + 4), pageH = bigEndian32(type + 8);
            // Compared unsigned, before the casts to int. A 100x50 picture on a 256x256 page
            // passes, while a 64x256 page is too narrow and yields 100x50.
            const bool holds = pageW >= static_cast<std::uint32_t>(width) && pageH >= static_cast<std::uint32_t>(height);
            const bool bounded = pageW <= static_cast<std::uint32_t>(kMaxDecodedSide) &&
                                 pageH <= static_cast<std::uint32_t>(kMaxDecodedSide);
            return holds && bounded ? PageSize{static_cast<int>(pageW), static_cast<int>(pageH)} : own;
        }
        // Steps over length, type, data and CRC: a 13-byte IHDR at 8 puts the next chunk at 33.
        at += 12 + std::size_t{length};
    }
    return own;
}

DecodedImage decodeImage(std::span<const std::uint8_t> encoded) {
    if (encoded.empty()) fail("no data");
    return isPng(encoded) ? decodePng(encoded) : decodeOther(encoded);
}

} // namespace platform
