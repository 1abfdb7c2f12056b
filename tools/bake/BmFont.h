#pragma once
// Bakes a bitmap font: glyph pages plus a BMFont text descriptor (.fnt).
#include "bake/Image.h"
#include "bake/Packer.h"

#include <string>
#include <vector>

namespace bake {

class FontFace;

struct BmChar {
    char32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

struct BmKerning {
    char32_t first = 0, second = 0;
    int amount = 0;
};

struct BmFont {
    std::string face;  // the name the game registers the font under
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int stroke = 0;
    std::vector<Image> pages;       // each cut to the part its glyphs use (UsedPart.h)
    std::vector<Size> pageSizes;    // each page's whole size, which glyph coordinates run over
    std::vector<BmChar> chars;
    std::vector<BmKerning> kernings;
};

struct FontRequest {
    std::string name;
    int size = 0;
    double stroke = 0;
    double embolden = 0;
    // When not empty, the font carries exactly these characters (a small font for one caption,
    // such as the first frame's) instead of the game's full English and Russian set.
    std::vector<char32_t> only;
};

// Throws BakeError when the face lacks a required character.
BmFont bakeBmFont(const FontFace& face, const FontRequest& request, const std::string& fontPath);

std::string bmFontPageFile(const std::string& name, std::size_t page);
// The BMFont text form: info, common, page, chars, char..., kernings, kerning...
std::string bmFontText(const BmFont& font);
// Writes <dir>/<name>.fnt and its page pictures.
void writeBmFont(const BmFont& font, const std::string& dir);

}  // namespace bake
