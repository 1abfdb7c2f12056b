/*
 * Turns text into placed glyphs in three stages: decode and split into paragraphs, wrap them into
 * lines at a trial size, then align and place the lines. Wrapping and measuring work in font
 * units, so the box is divided by the scale rather than the glyphs multiplied; results return to
 * box units when glyphs are placed. With auto-scale the wrapping is redone at each smaller size,
 * since the line breaks depend on it.
 */
#include "platform/display/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/display/FontMetrics.h"
#include "platform/display/Utf8.h"

namespace platform {

namespace {

constexpr char32_t kBlank = U' ';

// Metrics of one line at font scale (1 unit = 1 pixel of the font's pages).
struct Measure {
    float right = 0; // the visual right edge, trailing blanks excluded
};

class LineBuilder {
public:
    explicit LineBuilder(const FontMetrics& font) : font_(font) {}

    float advanceOf(char32_t c) const {
        if (const Glyph* g = font_.glyph(c)) return g->xAdvance;
        return c == kBlank ? font_.size() / 4 : 0.0f; // a font without a blank still separates words
    }

    // The pen and the visible edge are tracked apart. With an advance of 10, an offset of 1, a
    // glyph width of 8 and no kerning, "A" measures 9, "AA" 19 and "A " still 9.
    Measure measure(std::u32string_view line) const {
        Measure m;
        float pen = 0;
        char32_t previous = 0;
        for (char32_t c : line) {
            if (previous) pen += font_.kerning(previous, c);
            if (c != kBlank) {
                const Glyph* g = font_.glyph(c);
                float edge = g ? pen + g->xOffset + g->width : pen;
                m.right = std::max(m.right, edge);
            }
            pen += advanceOf(c);
            previous = c;
        }
        return m;
    }

private:
    const FontMetrics& font_;
};

// Dropping "\r" makes "\r\n" a single break. Empty paragraphs are kept as blank lines, and empty
// text gives one empty paragraph.
std::vector<std::u32string> splitParagraphs(const std::u32string& text) {
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : text) {
        if (c == U'\r') continue;
        if (c == U'\n') paragraphs.emplace_back();
        else paragraphs.back().push_back(c);
    }
    return paragraphs;
}

struct Wrapped {
    std::vector<std::u32string> lines;
    bool overflow = false; // some line is wider than the box
};

// Splits an over-wide word between characters, each piece as wide as fits (at least one).
void splitWord(const LineBuilder& builder, const std::u32string& word, float width, std::vector<std::u32string>& out) {
    std::u32string piece;
    // With characters 10 wide and a width of 25, "abcde" becomes "ab", "cd" and "e". The test for
    // an empty piece lets a character wider than the box stand alone instead of producing empty
    // pieces.
    for (char32_t c : word) {
        std::u32string tryPiece = piece + c;
        if (!piece.empty() && builder.measure(tryPiece).right > width) {
            out.push_back(piece);
            piece = std::u32string(1, c);
        } else {
            piece = tryPiece;
        }
    }
    if (!piece.empty()) out.push_back(piece);
}

// Greedy wrapping: each line takes words while they fit. A word joins a line only if the result
// fits, so an over-wide line is a single word.
Wrapped wrapParagraph(const LineBuilder& builder, const std::u32string& paragraph, float width, const TextFormat& f) {
    Wrapped result;
    if (!f.wordWrap) {
        result.lines.push_back(paragraph);
        result.overflow = builder.measure(paragraph).right > width;
        return result;
    }
    std::vector<std::u32string> words(1);
    for (char32_t c : paragraph) {
        // Each blank ends a word, so two in a row leave an empty word between them, and joining
        // the words again restores both blanks.
        if (c == kBlank) words.emplace_back();
        else words.back().push_back(c);
    }
    std::u32string line;
    // An empty line cannot stand for "not started": a paragraph that begins with a blank has an
    // empty first word, which must still be joined to keep that blank.
    bool lineStarted = false;
    auto finishLine = [&] {
        if (builder.measure(line).right > width) {
            // Auto-scale keeps the word whole and reports overflow, which makes layoutText try a
            // smaller size.
            if (f.autoScale) {
                result.overflow = true;
                result.lines.push_back(line);
            } else {
                splitWord(builder, line, width, result.lines);
            }
        } else {
            result.lines.push_back(line);
        }
    };
    for (const auto& word : words) {
        if (!lineStarted) {
            line = word;
            lineStarted = true;
            continue;
        }
        std::u32string candidate = line + kBlank + word;
        if (builder.measure(candidate).right <= width) {
            line = std::move(candidate);
        } else {
            finishLine();
            // The blank at the break is dropped; the word opens the next line.
            line = word;
        }
    }
    finishLine();
    return result;
}

struct Attempt {
    std::vector<std::u32string> lines;
    bool fitsWidth = true;
    bool fitsHeight = true;
};

Attempt arrange(const LineBuilder& builder, const std::vector<std::u32string>& paragraphs, const FontMetrics& font,
                float scale, const TextFormat& f) {
    Attempt attempt;
    // At size 20 with a font of size 40 the scale is 0.5, so a box 100 wide offers 200 font units.
    float width = f.boxWidth / scale;
    for (const auto& paragraph : paragraphs) {
        Wrapped w = wrapParagraph(builder, paragraph, width, f);
        attempt.fitsWidth = attempt.fitsWidth && !w.overflow;
        attempt.lines.insert(attempt.lines.end(), w.lines.begin(), w.lines.end());
    }
    float height = f.boxHeight / scale;
    float needed = static_cast<float>(attempt.lines.size()) * font.lineHeight();
    // The small tolerance keeps rounding from rejecting lines that exactly fill the box. The count
    // of shown lines below uses the same factor.
    attempt.fitsHeight = needed <= height * 1.0001f;
    return attempt;
}

} // namespace

TextLayout layoutText(const FontMetrics& font, std::string_view utf8, const TextFormat& format) {
    TextLayout layout;
    std::u32string text = decodeUtf8(utf8);
    for (char32_t c : text) {
        if (c == U'\n' || c == U'\r' || font.glyph(c)) continue;
        if (std::find(layout.missing.begin(), layout.missing.end(), c) == layout.missing.end())
            layout.missing.push_back(c);
    }
    LineBuilder builder(font);
    auto paragraphs = splitParagraphs(text);

    float size = std::max(format.size, 0.0f);
    // Leaves before the scale is used as a divisor, which a size of zero would make zero.
    if (size <= 0 || format.boxWidth <= 0 || format.boxHeight <= 0) {
        layout.size = size;
        layout.fits = text.empty();
        return layout;
    }
    Attempt attempt = arrange(builder, paragraphs, font, size / font.size(), format);
    if (format.autoScale) {
        while (!(attempt.fitsWidth && attempt.fitsHeight) && size > 1.0f) {
            // Rounding up first brings a fractional size to the next whole one: 12.5 becomes 12,
            // then 11. The floor of 1 ends the loop even if the text still overflows.
            size = std::max(1.0f, std::ceil(size) - 1.0f);
            attempt = arrange(builder, paragraphs, font, size / font.size(), format);
        }
    }
    float scale = size / font.size();
    layout.size = size;

    // Keep the lines that fit the box height.
    float boxW = format.boxWidth / scale;
    float boxH = format.boxHeight / scale;
    // A box 100 font units high with a line height of 40 shows 2 lines; further ones are dropped.
    auto shown = static_cast<std::size_t>(std::floor(boxH * 1.0001f / font.lineHeight()));
    shown = std::min(shown, attempt.lines.size());
    layout.fits = attempt.fitsWidth && shown == attempt.lines.size();
    layout.lineCount = static_cast<int>(shown);

    float blockHeight = static_cast<float>(shown) * font.lineHeight();
    // Centring uses the height of the shown lines only, so dropped lines do not shift the block.
    float top = format.vAlign == VAlign::Top ? 0 : format.vAlign == VAlign::Center ? (boxH - blockHeight) / 2 : boxH - blockHeight;
    bool anyGlyph = false;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& line = attempt.lines[i];
        float lineWidth = builder.measure(line).right;
        float left = format.hAlign == HAlign::Left ? 0 : format.hAlign == HAlign::Center ? (boxW - lineWidth) / 2 : boxW - lineWidth;
        float lineTop = top + static_cast<float>(i) * font.lineHeight();
        float pen = 0;
        char32_t previous = 0;
        for (char32_t c : line) {
            if (previous) pen += font.kerning(previous, c);
            const Glyph* g = font.glyph(c);
            if (g && g->width > 0 && g->height > 0) {
                PlacedGlyph p{c, (left + pen + g->xOffset) * scale, (lineTop + g->yOffset) * scale, g->width * scale,
                              g->height * scale, static_cast<int>(i)};
                Rectangle r{p.x, p.y, p.width, p.height};
                // The first glyph replaces the default rectangle instead of being united with it,
                // which could stretch the bounds to the origin.
                layout.bounds = anyGlyph ? layout.bounds.united(r) : r;
                anyGlyph = true;
                layout.glyphs.push_back(p);
            }
            // Advances for blanks and missing glyphs too, in step with measure(), so placement
            // matches the width used for alignment.
            pen += builder.advanceOf(c);
            previous = c;
        }
    }
    return layout;
}

} // namespace platform
