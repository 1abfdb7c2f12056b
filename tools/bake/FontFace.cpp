#include "bake/FontFace.h"

#include "bake/BakeError.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bake {

struct FontFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;
};

namespace {

// A rendered FreeType bitmap glyph as a coverage picture in one colour.
Image coverage(const FT_Bitmap& bitmap, std::uint32_t rgb) {
    Image image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    image.fill(rgb, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixel(x, y)[3] = bitmap.buffer[y * bitmap.pitch + x];
    return image;
}

struct GlyphFree {
    void operator()(FT_Glyph g) const { FT_Done_Glyph(g); }
};
using GlyphPtr = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphFree>;

GlyphPtr toBitmap(FT_Glyph glyph) {
    FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
    return GlyphPtr(glyph);
}

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The marks made of a bar (or a hook) over a dot, or a dot over a bar.
bool isBarAndDotMark(char32_t codePoint) {
    return codePoint == U'!' || codePoint == U'?' || codePoint == U'\u00A1' || codePoint == U'\u00BF';
}

struct Span {
    FT_Pos low = 0, high = 0;
};

// The horizontal and vertical extent of contour `c` (26.6 units).
std::pair<Span, Span> extentOf(const FT_Outline& outline, int c) {
    const int first = c == 0 ? 0 : outline.contours[c - 1] + 1;
    Span x{outline.points[first].x, outline.points[first].x}, y{outline.points[first].y, outline.points[first].y};
    for (int i = first; i <= outline.contours[c]; ++i) {
        x = {std::min(x.low, outline.points[i].x), std::max(x.high, outline.points[i].x)};
        y = {std::min(y.low, outline.points[i].y), std::max(y.high, outline.points[i].y)};
    }
    return {x, y};
}

// Emboldening brings a mark's bar and dot `strength` nearer (each edge moves by half of it), and the
// face draws them only a few pixels apart: the bar ran into the dot, and a small "!" read as "I".
// Before emboldening, the taller of two marks stacked one above the other is shortened at its end
// facing the other (its far end, on the cap line or the baseline, stays), so that they end up at
// least `gap` apart. Only for outlines of two contours (the bar and the dot).
void keepBarAndDotApart(FT_Outline& outline, FT_Pos strength, FT_Pos gap) {
    if (outline.n_contours != 2) return;
    auto [x0, y0] = extentOf(outline, 0);
    auto [x1, y1] = extentOf(outline, 1);
    if (x0.high <= x1.low || x1.high <= x0.low) return; // side by side, not stacked
    const bool firstAbove = y0.low >= y1.high;
    if (!firstAbove && y1.low < y0.high) return; // overlapping
    const Span upper = firstAbove ? y0 : y1, lower = firstAbove ? y1 : y0;
    const FT_Pos missing = gap + strength - (upper.low - lower.high);
    if (missing <= 0) return;
    const bool upperTaller = upper.high - upper.low >= lower.high - lower.low;
    const int taller = upperTaller == firstAbove ? 0 : 1;
    const Span span = upperTaller ? upper : lower;
    const FT_Pos height = span.high - span.low;
    if (missing * 2 > height) return; // would leave too short a bar
    const FT_Pos fixed = upperTaller ? span.high : span.low;
    const double factor = static_cast<double>(height - missing) / static_cast<double>(height);
    const int first = taller == 0 ? 0 : outline.contours[0] + 1;
    for (int i = first; i <= outline.contours[taller]; ++i) {
        FT_Pos& y = outline.points[i].y;
        y = fixed + static_cast<FT_Pos>(std::lround(static_cast<double>(y - fixed) * factor));
    }
}

}  // namespace

FontFace::FontFace(const std::string& path, int pixelSize) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    if (FT_Init_FreeType(&impl_->library)) throw BakeError("cannot start FreeType");
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face)) {
        FT_Done_FreeType(impl_->library);
        throw BakeError(path + ": cannot read the font file");
    }
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
    pixelSize_ = pixelSize;
}

FontFace::~FontFace() {
    FT_Done_Face(impl_->face);
    FT_Done_FreeType(impl_->library);
}

bool FontFace::hasCodePoint(char32_t codePoint) const { return FT_Get_Char_Index(impl_->face, codePoint) != 0; }

Glyph FontFace::render(char32_t codePoint, double strokePx, std::uint32_t outlineRgb) const {
    FT_Face face = impl_->face;
    if (FT_Load_Char(face, codePoint, FT_LOAD_NO_BITMAP)) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(codePoint));
        throw BakeError(impl_->path + ": cannot load the glyph of U+" + hex);
    }
    Glyph out;
    out.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (embolden_ > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        const FT_Pos strength = static_cast<FT_Pos>(embolden_ * 64);
        if (isBarAndDotMark(codePoint))
            keepBarAndDotApart(face->glyph->outline, strength, static_cast<FT_Pos>(kMarkGapEm * pixelSize_ * 64));
        FT_Outline_EmboldenXY(&face->glyph->outline, strength, strength);
        out.advance += static_cast<int>(embolden_ + 0.5);
    }
    FT_Glyph raw = nullptr;
    FT_Get_Glyph(face->glyph, &raw);
    GlyphPtr fillGlyph(raw);

    FT_Glyph fillCopy = nullptr;
    FT_Glyph_Copy(fillGlyph.get(), &fillCopy);
    GlyphPtr fill = toBitmap(fillCopy);
    auto* fillBitmap = reinterpret_cast<FT_BitmapGlyph>(fill.get());

    if (strokePx <= 0) {
        out.image = coverage(fillBitmap->bitmap, 0xFFFFFF);
        out.left = fillBitmap->left;
        out.top = fillBitmap->top;
        return out;
    }

    FT_Stroker stroker = nullptr;
    FT_Stroker_New(impl_->library, &stroker);
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(strokePx * 64), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph strokeCopy = nullptr;
    FT_Glyph_Copy(fillGlyph.get(), &strokeCopy);
    FT_Glyph_StrokeBorder(&strokeCopy, stroker, 0, 1);
    FT_Stroker_Done(stroker);
    GlyphPtr stroke = toBitmap(strokeCopy);
    auto* strokeBitmap = reinterpret_cast<FT_BitmapGlyph>(stroke.get());

    // The outline is the larger picture; the fill sits inside it at the offset of their origins.
    out.image = coverage(strokeBitmap->bitmap, outlineRgb);
    out.left = strokeBitmap->left;
    out.top = strokeBitmap->top;
    out.image.blendFrom(coverage(fillBitmap->bitmap, 0xFFFFFF), fillBitmap->left - strokeBitmap->left,
                        strokeBitmap->top - fillBitmap->top);
    out.advance += static_cast<int>(strokePx + 0.5);
    return out;
}

bool FontFace::hasKerning() const { return FT_HAS_KERNING(impl_->face); }

int FontFace::kerning(char32_t left, char32_t right) const {
    if (!hasKerning()) return 0;
    FT_Vector delta{};
    FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left), FT_Get_Char_Index(impl_->face, right),
                   FT_KERNING_DEFAULT, &delta);
    return static_cast<int>(delta.x >> 6);
}

FaceMetrics FontFace::metrics() const {
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    return {static_cast<int>((m.height + 32) >> 6), static_cast<int>((m.ascender + 32) >> 6)};
}

void FontFace::drawText(Image& target, const std::string& utf8, int x, int y, std::uint32_t rgb) const {
    int pen = x;
    for (char32_t cp : decodeUtf8(utf8)) {
        if (!hasCodePoint(cp)) cp = U'?';
        Glyph g = render(cp);
        Image tinted = g.image;
        for (int py = 0; py < tinted.height; ++py)
            for (int px = 0; px < tinted.width; ++px) {
                std::uint8_t* p = tinted.pixel(px, py);
                p[0] = (rgb >> 16) & 0xFF;
                p[1] = (rgb >> 8) & 0xFF;
                p[2] = rgb & 0xFF;
            }
        target.blendFrom(tinted, pen + g.left, y - g.top);
        pen += g.advance;
    }
}

int FontFace::textWidth(const std::string& utf8) const {
    int width = 0;
    for (char32_t cp : decodeUtf8(utf8)) {
        if (!hasCodePoint(cp)) cp = U'?';
        if (FT_Load_Char(impl_->face, cp, FT_LOAD_NO_BITMAP) == 0)
            width += static_cast<int>((impl_->face->glyph->advance.x + 32) >> 6);
    }
    return width;
}

}  // namespace bake
