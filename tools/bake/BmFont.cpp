/*
 * Renders a set of characters, packs the glyph pictures onto pages and describes the result as
 * BMFont text. bakeBmFont drives the work: it picks the characters, renders, packs, draws and
 * finally crops, with points, glyphs, sizes and placements sharing one index. Cropping shrinks the
 * page pictures while pageSizes keeps the packed dimensions, which the descriptor and the PNG
 * writer use. The descriptor and the saved pages both take their file names from bmFontPageFile,
 * so they agree.
 */
#include "bake/BmFont.h"

#include "bake/BakeError.h"
#include "bake/FontCharset.h"
#include "bake/FontFace.h"
#include "bake/Packer.h"
#include "bake/UsedPart.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace bake {
namespace {

// A non-empty `only` replaces the standard set, and each character in it must exist in the face.
// With the standard set, optional characters are appended where the face has them and skipped
// quietly where it does not.
std::vector<char32_t> charsetOf(const FontFace& face, const std::string& fontPath,
                                const std::vector<char32_t>& only) {
    std::vector<char32_t> points;
    for (char32_t cp : only.empty() ? requiredCodePoints() : only) {
        // A repeated character keeps its first place, so "ABA" gives A, B; otherwise its glyph
        // would be packed and listed twice.
        if (std::find(points.begin(), points.end(), cp) != points.end()) continue;
        if (!face.hasCodePoint(cp)) {
            std::ostringstream why;
            why << fontPath << ": the font lacks the required character U+" << std::hex << std::uppercase
                << static_cast<unsigned>(cp);
            throw BakeError(why.str());
        }
        points.push_back(cp);
    }
    if (!only.empty()) return points;
    for (char32_t cp : optionalCodePoints())
        if (face.hasCodePoint(cp)) points.push_back(cp);
    return points;
}

// Kerning pairs among ASCII letters, digits and punctuation: the pairs texts actually meet.
std::vector<BmKerning> kerningsOf(const FontFace& face, const std::vector<char32_t>& points) {
    std::vector<BmKerning> pairs;
    if (!face.hasKerning()) return pairs;
    // A font limited to a few characters must not list pairs for characters it lacks. The linear
    // search is tested after the amount, so it runs just for pairs that have kerning.
    const auto carried = [&points](char32_t cp) { return std::find(points.begin(), points.end(), cp) != points.end(); };
    for (char32_t a = 0x21; a <= 0x7E; ++a)
        for (char32_t b = 0x21; b <= 0x7E; ++b)
            if (int amount = face.kerning(a, b); amount != 0 && carried(a) && carried(b)) pairs.push_back({a, b, amount});
    return pairs;
}

// Extra left bearing of a character of an emboldened face, in pixels. Emboldening brings the bar of
// "!" as close to the letter before it as the bar of "Ы" stands to its bowl, so that in capitals "Ь!"
// read as "Ы"; a share of the em keeps the mark apart from any letter. A face drawn at its own
// weight keeps its own spacing.
int extraLeftBearing(char32_t cp, int size, double embolden) {
    // At size 50 this adds 4 pixels, at size 40 it adds 3 (3.2 rounded).
    constexpr double kExclamationBearingEm = 0.08;
    return cp == U'!' && embolden > 0 ? static_cast<int>(std::lround(size * kExclamationBearingEm)) : 0;
}

// Cuts every page to the part its glyphs use (UsedPart.h); the descriptor keeps naming the whole
// first page in scaleW and scaleH, and each page file names its whole page.
void cropPagesToUsedPart(BmFont& font) {
    std::vector<Size> reach(font.pages.size());
    for (const BmChar& c : font.chars) {
        Size& page = reach[static_cast<std::size_t>(c.page)];
        page = {std::max(page.width, c.x + c.width), std::max(page.height, c.y + c.height)};
    }
    for (std::size_t p = 0; p < font.pages.size(); ++p) font.pages[p] = cropToUsedPart(font.pages[p], reach[p]);
}

}  // namespace

BmFont bakeBmFont(const FontFace& face, const FontRequest& request, const std::string& fontPath) {
    BmFont font;
    font.face = request.name;
    font.size = request.size;
    // Adding a half before truncating rounds to the nearest pixel: 1.4 gives 1 and 1.5 gives 2.
    font.stroke = static_cast<int>(request.stroke + 0.5);
    FaceMetrics metrics = face.metrics();
    // The outline sticks out above and below the glyphs, so the line grows by two strokes and the
    // baseline moves down by one. An ascender of 30 with stroke 2 puts the base at 32.
    font.lineHeight = metrics.lineHeight + 2 * font.stroke;
    font.base = metrics.ascender + font.stroke;

    std::vector<char32_t> points = charsetOf(face, fontPath, request.only);
    std::vector<Glyph> glyphs;
    std::vector<Size> sizes;
    for (char32_t cp : points) {
        glyphs.push_back(face.render(cp, request.stroke));
        const Image& img = glyphs.back().image;
        // A blank such as the space can render to an empty picture; the packer still gets at least
        // 1 by 1, and the descriptor below records the real size.
        sizes.push_back({std::max(1, img.width), std::max(1, img.height)});
    }
    PackOptions options;
    options.maxSide = 2048;
    PackResult packed = packRects(sizes, options);
    for (const Size& page : packed.pages) font.pages.emplace_back(page.width, page.height);
    font.pageSizes = packed.pages;

    for (std::size_t i = 0; i < points.size(); ++i) {
        const Glyph& g = glyphs[i];
        const Placement& at = packed.placements[i];
        font.pages[at.page].copyFrom(g.image, at.x, at.y);
        BmChar c;
        c.id = points[i];
        c.x = at.x;
        c.y = at.y;
        c.width = g.image.width;
        c.height = g.image.height;
        const int bearing = extraLeftBearing(points[i], request.size, request.embolden);
        // The bearing goes into both offset and advance: the mark moves right, and the next
        // character moves with it, so the gap after the mark stays the same.
        c.xoffset = g.left + bearing;
        // g.top counts up from the baseline, yoffset down from the top of the line: base 32 and
        // top 25 give 7.
        c.yoffset = font.base - g.top;
        c.xadvance = g.advance + bearing;
        c.page = at.page;
        font.chars.push_back(c);
    }
    // Cropping measures the rectangles in font.chars, so it has to follow the loop that places
    // every glyph.
    cropPagesToUsedPart(font);
    font.kernings = kerningsOf(face, points);
    return font;
}

// The first page has no suffix: "title" gives title.png, then title_1.png.
std::string bmFontPageFile(const std::string& name, std::size_t page) {
    return page == 0 ? name + ".png" : name + "_" + std::to_string(page) + ".png";
}

std::string bmFontText(const BmFont& font) {
    std::ostringstream out;
    int scaleW = font.pageSizes.empty() ? 0 : font.pageSizes[0].width;
    int scaleH = font.pageSizes.empty() ? 0 : font.pageSizes[0].height;
    out << "info face=\"" << font.face << "\" size=" << font.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline="
        << font.stroke << "\n";
    out << "common lineHeight=" << font.lineHeight << " base=" << font.base << " scaleW=" << scaleW
        << " scaleH=" << scaleH << " pages=" << font.pages.size()
        << " packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    for (std::size_t p = 0; p < font.pages.size(); ++p)
        out << "page id=" << p << " file=\"" << bmFontPageFile(font.face, p) << "\"\n";
    out << "chars count=" << font.chars.size() << "\n";
    for (const BmChar& c : font.chars)
        out << "char id=" << static_cast<unsigned>(c.id) << " x=" << c.x << " y=" << c.y << " width=" << c.width
            << " height=" << c.height << " xoffset=" << c.xoffset << " yoffset=" << c.yoffset
            << " xadvance=" << c.xadvance << " page=" << c.page << " chnl=15\n";
    out << "kernings count=" << font.kernings.size() << "\n";
    for (const BmKerning& k : font.kernings)
        out << "kerning first=" << static_cast<unsigned>(k.first) << " second=" << static_cast<unsigned>(k.second)
            << " amount=" << k.amount << "\n";
    return out.str();
}

void writeBmFont(const BmFont& font, const std::string& dir) {
    // at() throws if a font has fewer whole sizes than pages; bakeBmFont fills both from the same
    // packing result.
    for (std::size_t p = 0; p < font.pages.size(); ++p)
        writePng(font.pages[p], dir + "/" + bmFontPageFile(font.face, p), font.pageSizes.at(p));
    std::string path = dir + "/" + font.face + ".fnt";
    std::ofstream file(path);
    file << bmFontText(font);
    // A failed open is caught here too, since writing to an unopened stream leaves it in a failed
    // state.
    if (!file) throw BakeError(path + ": cannot write the font descriptor");
}

}  // namespace bake
