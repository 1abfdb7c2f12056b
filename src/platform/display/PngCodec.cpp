/*
 * Encodes RGBA pixels to PNG in memory with stb_image_write, and writes that result to a file.
 */
#include "platform/display/PngCodec.h"

#include <stb_image_write.h>

#include <fstream>
#include <stdexcept>

namespace platform {

std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    // The casts come before the multiplication so that large sizes do not overflow int. A 2x2
    // picture needs exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::runtime_error("encodePng: pixel data does not match " + std::to_string(width) + "x" +
                                 std::to_string(height));
    std::vector<std::uint8_t> out;
    // Captures nothing, so it converts to the plain function pointer stb expects; the output
    // vector travels through `context`.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        auto* begin = static_cast<std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("encodePng: encoder failed");
    return out;
}

void writePngFile(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> png = encodePng(width, height, rgba);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Covers a failed open too, since writing to an unopened stream sets its failure state.
    if (!out) throw std::runtime_error("cannot write PNG file " + path);
}

} // namespace platform
