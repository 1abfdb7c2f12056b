#pragma once

// The metrics of a bitmap font, read from a BMFont text descriptor (.fnt, text format: info,
// common, page, chars, char, kernings and kerning lines). Plain data, no pixels: text layout
// works from these alone.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Glyph {
    char32_t id = 0;
    float x = 0, y = 0, width = 0, height = 0; // area on its page, in pixels
    float xOffset = 0, yOffset = 0;            // where that area sits relative to the pen and line top
    float xAdvance = 0;                        // how far the pen moves on
    int page = 0;
};

class FontMetrics {
public:
    // Throws FontError naming the line and the fault.
    static FontMetrics parse(std::string_view descriptor);

    const std::string& face() const { return face_; }
    // The size the glyphs were drawn at; a text size of this draws them 1:1.
    float size() const { return size_; }
    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    // Page picture file names by page id.
    const std::vector<std::string>& pages() const { return pages_; }
    const std::unordered_map<char32_t, Glyph>& glyphs() const { return glyphs_; }
    // Null when the font lacks the character.
    const Glyph* glyph(char32_t id) const;
    // Extra pen movement between two characters (usually negative), 0 when none is listed.
    float kerning(char32_t first, char32_t second) const;

private:
    std::string face_;
    float size_ = 0;
    float lineHeight_ = 0;
    float base_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kernings_;
};

} // namespace platform
