#pragma once

// PNG files of every layout the format allows, written in the test: each colour type and bit
// depth, plain or Adam7-interlaced, with or without a tRNS chunk, every row filter in turn and
// the image data split over several IDAT chunks. Stored (uncompressed) deflate blocks keep the
// writer small; the decoders still run their whole inflate path over them.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct PngLayout {
    int colorType = 6; // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    bool transparencyChunk = false;

    std::string label() const {
        return "type " + std::to_string(colorType) + ", " + std::to_string(bitDepth) + " bits" +
               (interlaced ? ", interlaced" : "") + (transparencyChunk ? ", tRNS" : "");
    }
};

namespace png_detail {

inline std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
inline std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

inline int channelsOf(int colorType) {
    switch (colorType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

inline std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Filters one row with `filter` (0-4) against the row above, as a PNG writer would.
inline void appendFiltered(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& row,
                           const std::vector<std::uint8_t>& above, int filter, int bytesPerPixel) {
    out.push_back(static_cast<std::uint8_t>(filter));
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = i >= static_cast<std::size_t>(bytesPerPixel) ? row[i - bytesPerPixel] : 0;
        const int up = above.empty() ? 0 : above[i];
        const int upLeft = above.empty() || i < static_cast<std::size_t>(bytesPerPixel) ? 0 : above[i - bytesPerPixel];
        int predicted = 0;
        switch (filter) {
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        case 3: predicted = (left + up) / 2; break;
        case 4: predicted = paeth(left, up, upLeft); break;
        default: break;
        }
        out.push_back(static_cast<std::uint8_t>(row[i] - predicted));
    }
}

} // namespace png_detail

// A width x height PNG of `layout` whose samples come from a fixed pseudo-random sequence;
// a palette has up to 7 entries, as many as the bit depth can index.
inline std::vector<std::uint8_t> layoutPng(const PngLayout& layout, int width, int height) {
    using namespace png_detail;
    const int bitsPerPixel = channelsOf(layout.colorType) * layout.bitDepth;
    const int bytesPerPixel = std::max(1, bitsPerPixel / 8);

    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    // Samples of the full image, one value per sample, then packed per (sub)image row.
    const int samplesPerPixel = channelsOf(layout.colorType);
    const int maxSample = (1 << std::min(layout.bitDepth, 16)) - 1;
    const int paletteSize = std::min(7, maxSample + 1);
    std::vector<std::uint32_t> samples(static_cast<std::size_t>(width) * height * samplesPerPixel);
    for (auto& sample : samples) {
        std::uint32_t value = (static_cast<std::uint32_t>(next()) << 8) | next();
        // A few equal values, so a tRNS key matches some pixels.
        if ((next() & 3) == 0) value = 0;
        sample = layout.colorType == 3 ? value % paletteSize : value & static_cast<std::uint32_t>(maxSample);
    }

    auto packRow = [&](int y, int x0, int dx) {
        std::vector<std::uint8_t> row;
        int bitsUsed = 0;
        for (int x = x0; x < width; x += dx)
            for (int s = 0; s < samplesPerPixel; ++s) {
                const std::uint32_t value = samples[(static_cast<std::size_t>(y) * width + x) * samplesPerPixel + s];
                if (layout.bitDepth == 16) {
                    row.push_back(static_cast<std::uint8_t>(value >> 8));
                    row.push_back(static_cast<std::uint8_t>(value));
                } else if (layout.bitDepth == 8) {
                    row.push_back(static_cast<std::uint8_t>(value));
                } else {
                    if (bitsUsed % 8 == 0) row.push_back(0);
                    row.back() |= static_cast<std::uint8_t>(value << (8 - layout.bitDepth - bitsUsed % 8));
                    bitsUsed += layout.bitDepth;
                }
            }
        return row;
    };

    std::vector<std::uint8_t> raw;
    int filter = 0;
    auto addPass = [&](int x0, int y0, int dx, int dy) {
        if (x0 >= width || y0 >= height) return;
        std::vector<std::uint8_t> above;
        for (int y = y0; y < height; y += dy) {
            std::vector<std::uint8_t> row = packRow(y, x0, dx);
            appendFiltered(raw, row, above, filter, bytesPerPixel);
            filter = (filter + 1) % 5;
            above = std::move(row);
        }
    };
    if (layout.interlaced) {
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : passes) addPass(p[0], p[1], p[2], p[3]);
    } else {
        addPass(0, 0, 1, 1);
    }

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {static_cast<std::uint8_t>(layout.bitDepth), static_cast<std::uint8_t>(layout.colorType),
                                 0, 0, static_cast<std::uint8_t>(layout.interlaced ? 1 : 0)});
    chunk(png, "IHDR", header);
    if (layout.colorType == 3) {
        std::vector<std::uint8_t> palette;
        for (int i = 0; i < paletteSize * 3; ++i) palette.push_back(next());
        chunk(png, "PLTE", palette);
    }
    if (layout.transparencyChunk) {
        std::vector<std::uint8_t> transparency;
        if (layout.colorType == 3) {
            transparency = {0, 128, 7}; // the last entry at least stays opaque
            transparency.resize(static_cast<std::size_t>(std::min(3, paletteSize - 1)));
        } else {
            // The key is the value of the first pixel, so at least that one becomes transparent.
            for (int s = 0; s < samplesPerPixel; ++s) {
                transparency.push_back(static_cast<std::uint8_t>(samples[s] >> 8));
                transparency.push_back(static_cast<std::uint8_t>(samples[s]));
            }
        }
        chunk(png, "tRNS", transparency);
    }
    const std::vector<std::uint8_t> stream = storedZlib(raw);
    for (std::size_t at = 0; at < stream.size(); at += 97) // several IDAT chunks
        chunk(png, "IDAT",
              std::vector<std::uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                        stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + 97))));
    chunk(png, "IEND", {});
    return png;
}

// Every layout the PNG format allows.
inline std::vector<PngLayout> everyPngLayout() {
    const std::array<std::pair<int, std::vector<int>>, 5> depths{{
        {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}}};
    std::vector<PngLayout> layouts;
    for (const auto& [colorType, bitDepths] : depths)
        for (int bitDepth : bitDepths)
            for (bool interlaced : {false, true})
                for (bool transparency : {false, true}) {
                    const bool takesTransparency = colorType == 0 || colorType == 2 || colorType == 3;
                    if (transparency && !takesTransparency) continue;
                    layouts.push_back({colorType, bitDepth, interlaced, transparency});
                }
    return layouts;
}

} // namespace fixtures
