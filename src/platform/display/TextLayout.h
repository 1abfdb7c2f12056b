#pragma once

// Text layout as a pure function: font metrics + UTF-8 text + box and format -> placed glyphs.
// Breaks lines at "\n" and, with word wrap, at blanks; aligns each line and the block; with
// auto-scale, shrinks the size one unit at a time until the text fits the box.

#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class FontMetrics;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextFormat {
    float boxWidth = 0;
    float boxHeight = 0;
    float size = 12;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    // Shrink until the whole text fits the box; words are then never split.
    bool autoScale = false;
    // Break lines at blanks to keep within the box width. Without auto-scale a word wider than
    // the box is split between characters.
    bool wordWrap = true;
};

// A glyph placed in the box's space (already scaled to the fitted size).
struct PlacedGlyph {
    char32_t id = 0;
    float x = 0, y = 0, width = 0, height = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs; // only glyphs with pixels; blanks take room but are not listed
    float size = 0;                  // the size used: the requested one, or smaller after auto-scale
    int lineCount = 0;               // lines shown
    bool fits = true;                // false when text overflows the box (or lines were dropped)
    std::vector<char32_t> missing;   // characters the font lacks, each once, in order of appearance
    Rectangle bounds;                // the area the placed glyphs cover
};

// Lines that do not fit the box height are dropped (none when even the first does not fit).
TextLayout layoutText(const FontMetrics& font, std::string_view utf8, const TextFormat& format);

} // namespace platform
