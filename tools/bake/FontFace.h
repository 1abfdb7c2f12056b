#pragma once
// One TrueType/OpenType face at one pixel size (FreeType), rasterizing glyphs as coverage pictures.
#include "bake/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bake {

struct Glyph {
    Image image;       // white fill over an optional dark outline; empty for blanks
    int left = 0;      // from the pen position to the picture's left edge
    int top = 0;       // from the baseline up to the picture's top edge
    int advance = 0;   // pen advance in pixels
};

struct FaceMetrics {
    int lineHeight = 0;
    int ascender = 0;
};

class FontFace {
public:
    // Throws BakeError naming the file when it is missing or not a font.
    FontFace(const std::string& path, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The least gap between the bar and the dot of "!" and "?" of an emboldened face, in ems: a pixel
    // still at a twentieth of the em on screen (size 20 on a half-size screen).
    static constexpr double kMarkGapEm = 0.11;

    // Thickens every outline by this many pixels before rendering: a heavier face for titles.
    void setEmbolden(double px) { embolden_ = px; }

    bool hasCodePoint(char32_t codePoint) const;
    // strokePx > 0 draws an outline of that width in outlineRgb under the white fill.
    Glyph render(char32_t codePoint, double strokePx = 0, std::uint32_t outlineRgb = 0x1B2440) const;
    int kerning(char32_t left, char32_t right) const;  // in pixels; 0 when the face has no kerning table
    bool hasKerning() const;
    FaceMetrics metrics() const;

    // Draws a line of text in one colour onto a picture; the baseline is at (x, y).
    void drawText(Image& target, const std::string& utf8, int x, int y, std::uint32_t rgb) const;
    int textWidth(const std::string& utf8) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double embolden_ = 0;
    int pixelSize_ = 0;
};

}  // namespace bake
