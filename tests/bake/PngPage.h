/*
 * Walks the chunks of a PNG file and returns the two sizes held in the first matching vpAg chunk,
 * or nothing if the file cannot be read or has none.
 */
#pragma once
// The virtual page a baked PNG names in its vpAg chunk, read straight from the file's chunks.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace baketest {

inline std::optional<std::pair<int, int>> pngPage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto be32 = [&png](std::size_t at) {
        return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    };
    // Chunks start after the 8-byte signature. Length, type and checksum take 12 bytes, so this
    // bound keeps the header reads inside the buffer.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto length = static_cast<std::size_t>(be32(at));
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // Two 4-byte sizes and a unit byte make 9.
        if (type == "vpAg" && length == 9 && at + 17 <= png.size()) return std::pair{be32(at + 8), be32(at + 12)};
        at += 12 + length;
    }
    return std::nullopt;
}

}  // namespace baketest
