#include "bake/BakeError.h"
#include "bake/BmFont.h"
#include "bake/FontCharset.h"
#include "bake/FontFace.h"
#include "bake/UsedPart.h"
#include "FntFile.h"
#include "PngPage.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A plain request: the game's full English and Russian set, no stroke.
bake::FontRequest plainRequest(const char* name, int size) {
    bake::FontRequest request;
    request.name = name;
    request.size = size;
    return request;
}

std::set<int> charIds(const std::vector<baketest::FntLine>& lines) {
    std::set<int> ids;
    for (const auto& l : lines)
        if (l.tag == "char") ids.insert(l.number("id"));
    return ids;
}

// A baked font lists every required character, and each glyph rectangle lies on a page of the stated size.
TEST(Font, DescriptorListsEveryRequiredCharacterOnItsPages) {
    baketest::TempDir dir;
    bake::FontFace face(kFont, 24);
    bake::BmFont font = bake::bakeBmFont(face, plainRequest("Body", 24), kFont);
    bake::writeBmFont(font, dir.path());

    auto lines = baketest::parseFnt(baketest::readText(dir.file("Body.fnt")));
    ASSERT_NE(baketest::firstLine(lines, "info"), nullptr);
    EXPECT_EQ(baketest::firstLine(lines, "info")->values.at("face"), "Body");
    const baketest::FntLine* common = baketest::firstLine(lines, "common");
    ASSERT_NE(common, nullptr);
    EXPECT_GT(common->number("lineHeight"), 0);
    EXPECT_EQ(common->number("pages"), static_cast<int>(font.pages.size()));
    EXPECT_TRUE(std::filesystem::exists(dir.file(baketest::firstLine(lines, "page")->values.at("file"))));

    std::set<int> ids = charIds(lines);
    for (char32_t cp : bake::requiredCodePoints()) EXPECT_TRUE(ids.count(static_cast<int>(cp))) << "U+" << std::hex << static_cast<unsigned>(cp);
    EXPECT_EQ(baketest::firstLine(lines, "chars")->number("count"), static_cast<int>(ids.size()));
    int reachRight = 0, reachBottom = 0;
    for (const auto& l : lines) {
        if (l.tag != "char") continue;
        EXPECT_LE(l.number("x") + l.number("width"), common->number("scaleW"));
        EXPECT_LE(l.number("y") + l.number("height"), common->number("scaleH"));
        EXPECT_GT(l.number("xadvance"), 0) << "char " << l.number("id");
        reachRight = std::max(reachRight, l.number("x") + l.number("width"));
        reachBottom = std::max(reachBottom, l.number("y") + l.number("height"));
    }
    // The page file is as large as its glyphs reach, bled edges and the filter margin; the
    // descriptor and the file's virtual page name the whole page, which glyph coordinates run over.
    ASSERT_EQ(font.pages.size(), 1u);
    const bake::Image page = bake::readPng(dir.file("Body.png"));
    EXPECT_LE(page.width, reachRight + 1 + bake::kFilterMargin);
    EXPECT_LE(page.height, reachBottom + 1 + bake::kFilterMargin);
    EXPECT_LT(page.width * page.height, common->number("scaleW") * common->number("scaleH"));
    EXPECT_EQ(baketest::pngPage(dir.file("Body.png")),
              std::pair(common->number("scaleW"), common->number("scaleH")));
}

// The fill is white; the stroked face adds a dark rim that makes each glyph larger.
// A caption font carries just its caption's characters, each once, on one small page; a
// character the face lacks is refused as for the full set.
TEST(Font, ACaptionFontCarriesOnlyItsCharacters) {
    bake::FontFace face(kFont, 84);
    bake::FontRequest request = plainRequest("Caption", 84);
    request.only = {U'L', U'o', U'a', U'd', U'i', U'n', U'g', U'.', U'.', U'.'};
    bake::BmFont font = bake::bakeBmFont(face, request, kFont);
    std::set<int> ids;
    for (const auto& c : font.chars) ids.insert(static_cast<int>(c.id));
    EXPECT_EQ(ids, (std::set<int>{'L', 'o', 'a', 'd', 'i', 'n', 'g', '.'}));
    EXPECT_EQ(font.chars.size(), 8u);
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_LE(font.pages[0].width * font.pages[0].height, 512 * 512);

    request.only = {U'A', U'\U0010FFFD'}; // a private-use character no face has
    EXPECT_THROW(bake::bakeBmFont(face, request, kFont), bake::BakeError);
}

TEST(Font, StrokeDrawsADarkOutlineAroundTheWhiteFill) {
    bake::FontFace face(kFont, 40);
    bake::Glyph plain = face.render(U'O');
    bake::Glyph stroked = face.render(U'O', 4);
    EXPECT_GE(stroked.image.width, plain.image.width + 6);
    EXPECT_GE(stroked.image.height, plain.image.height + 6);
    bool white = false, dark = false;
    for (int y = 0; y < stroked.image.height; ++y)
        for (int x = 0; x < stroked.image.width; ++x) {
            const std::uint8_t* p = stroked.image.pixel(x, y);
            if (p[3] > 200 && p[0] > 240 && p[1] > 240 && p[2] > 240) white = true;
            if (p[3] > 200 && p[0] < 60 && p[1] < 60) dark = true;
        }
    EXPECT_TRUE(white);
    EXPECT_TRUE(dark);
    for (std::size_t i = 0; i < plain.image.rgba.size(); i += 4) {
        EXPECT_EQ(plain.image.rgba[i], 255);  // plain glyphs carry only coverage in alpha
    }
}

TEST(Font, EmboldenedGlyphsAreWiderAndAdvanceFurther) {
    bake::FontFace face(kFont, 40);
    bake::Glyph plain = face.render(U'l');
    face.setEmbolden(4);
    bake::Glyph bold = face.render(U'l');
    EXPECT_GE(bold.image.width, plain.image.width + 3);
    EXPECT_EQ(bold.advance, plain.advance + 4);
}

TEST(Font, AFaceWithoutCyrillicIsRefusedNamingTheCharacter) {
    const char* latinOnly = "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf";
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << "no Latin-only font installed";
    bake::FontFace face(latinOnly, 24);
    try {
        bake::bakeBmFont(face, plainRequest("X", 24), latinOnly);
        ADD_FAILURE() << "accepted a font without Cyrillic";
    } catch (const bake::BakeError& e) {
        EXPECT_NE(std::string(e.what()).find("U+4"), std::string::npos) << e.what();
    }
}

TEST(Font, AMissingFontFileIsAnError) {
    EXPECT_THROW(bake::FontFace("/no/such/font.ttf", 20), bake::BakeError);
}

}  // namespace
