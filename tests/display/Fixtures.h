/*
 * Supplies display tests with inputs and with a view of the output, without picture files or a
 * real backend. solidPixels makes the raw RGBA bytes that go straight into a texture or through
 * encodePng, and the font descriptor and its page agree on a 256 by 64 sheet. RecordingPainter
 * overrides the painter's protected hooks, so a test draws as usual and then reads the public
 * submissions. The free functions are inline because several test files include them.
 */
#pragma once

// Small fixtures made in the test: solid-colour PNGs, a monospaced font descriptor, and a
// painter that records what reaches the backend.

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Painter.h"
#include "platform/display/PngCodec.h"
#include "platform/display/Texture.h"

namespace fixtures {

// Rows follow each other without padding, four bytes a pixel in the order R, G, B, A: 8 by 8 gives
// 256 bytes. A width or height of 0 gives an empty vector.
inline std::vector<std::uint8_t> solidPixels(int width, int height, std::uint32_t rgb, std::uint8_t alpha = 255) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        // The cast keeps the low 8 bits, so the shift alone picks the channel and no mask is
        // needed.
        rgba.push_back(static_cast<std::uint8_t>(rgb >> 16));
        rgba.push_back(static_cast<std::uint8_t>(rgb >> 8));
        rgba.push_back(static_cast<std::uint8_t>(rgb));
        rgba.push_back(alpha);
    }
    return rgba;
}

inline std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t rgb) {
    return platform::encodePng(width, height, solidPixels(width, height, rgb));
}

// A folder under the system temp dir, removed with the object.
class TempDir {
public:
    TempDir() {
        // The process id separates test programs running side by side, the address separates
        // objects alive together, and the counter separates objects that get the same address one
        // after another.
        path_ = std::filesystem::temp_directory_path() /
                ("chainpaw_display_" + std::to_string(::getpid()) + "_" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
                 std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports a failure instead of throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    // Only builds the path; the file itself is not created.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    static int& counter() {
        static int value = 0;
        return value;
    }
    std::filesystem::path path_;
};

// A monospaced font: every glyph 8 wide and 16 high on a 10-pixel advance, size 20, lines 20
// apart. Holds ASCII letters, digits, a blank and a few Cyrillic letters; "W" is 18 wide with
// an advance of 20.
inline std::string monoFontDescriptor(const std::string& face = "Mono", const std::string& pageFile = "mono.png") {
    std::string text = "info face=\"" + face + "\" size=20 bold=0 italic=0 charset=\"\" unicode=1\n";
    text += "common lineHeight=20 base=16 scaleW=256 scaleH=64 pages=1 packed=0\n";
    text += "page id=0 file=\"" + pageFile + "\"\n";
    std::vector<char32_t> ids;
    for (char32_t c = U'0'; c <= U'9'; ++c) ids.push_back(c);
    for (char32_t c = U'A'; c <= U'Z'; ++c) ids.push_back(c);
    for (char32_t c = U'a'; c <= U'z'; ++c) ids.push_back(c);
    for (char32_t c : std::u32string(U"Привет")) ids.push_back(c);
    // The lists hold 10 + 26 + 26 + 6 = 68 ids, and the blank written separately makes 69.
    text += "chars count=" + std::to_string(ids.size() + 1) + "\n";
    text += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n";
    int slot = 0;
    for (char32_t id : ids) {
        bool wide = id == U'W';
        // 25 cells of 10 pixels fill 250 of the 256 columns. The last glyph, slot 67, lands at
        // x=170, y=40 and ends at row 56, inside the 64. More glyphs need this checked again.
        int x = (slot % 25) * 10, y = (slot / 25) * 20;
        ++slot;
        text += "char id=" + std::to_string(id) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
                " width=" + (wide ? "9" : "8") + " height=16 xoffset=1 yoffset=2 xadvance=" + (wide ? "20" : "10") +
                " page=0 chnl=15\n";
    }
    // 65 is "A" and 86 is "V": in that order the V starts 8 pixels after the A instead of 10.
    text += "kernings count=1\nkerning first=65 second=86 amount=-2\n";
    return text;
}

// The page of monoFontDescriptor: white, opaque.
inline std::shared_ptr<platform::Texture> monoFontPage() {
    return platform::Texture::fromPixels(256, 64, solidPixels(256, 64, 0xFFFFFF));
}

// Records every submission, in stage space, after masking.
class RecordingPainter : public platform::Painter {
public:
    struct Submission {
        const platform::TexturePixels* pixels;
        std::vector<platform::Vertex> vertices;
        std::vector<int> indices;
        platform::BlendMode mode;
        std::optional<platform::Rectangle> clip;
    };
    std::vector<Submission> submissions;
    std::optional<platform::Rectangle> clip;

    // Total area of the submitted triangles.
    float area() const {
        float sum = 0;
        for (const auto& s : submissions) {
            for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
                const auto& a = s.vertices[s.indices[i]];
                const auto& b = s.vertices[s.indices[i + 1]];
                const auto& c = s.vertices[s.indices[i + 2]];
                // This is twice the signed area, and its sign depends on the winding, so the sign
                // is dropped before halving. A 10 by 10 quad gives two triangles of 50, so 100.
                // Overlaps count twice, and the clip is not taken off.
                float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                sum += (cross < 0 ? -cross : cross) / 2;
            }
        }
        return sum;
    }

protected:
    void submitTriangles(const platform::TexturePixels* pixels, std::span<const platform::Vertex> vertices,
                         std::span<const int> indices, platform::BlendMode mode) override {
        // The spans view the caller's memory, so their contents are copied. The pixels stay a bare
        // pointer that keeps nothing alive: compare it only while the texture exists. The clip
        // stored is the one in force at this moment.
        submissions.push_back({pixels, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, mode, clip});
    }
    void applyClip(const std::optional<platform::Rectangle>& c) override { clip = c; }
    // Drops what was recorded so far but leaves the current clip in place.
    void clear(std::uint32_t) override { submissions.clear(); }
};

} // namespace fixtures
