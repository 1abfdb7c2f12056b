/*
 * Checks bitmap fonts from descriptor text to drawable glyphs. FontMetrics turns the text into
 * measures and glyph boxes, BitmapFont asks a loader for the page images and cuts glyph textures
 * out of them, and FontRegistry keeps fonts by name and logs what is missing. Most cases use a
 * fixture descriptor with a matching page, and faults in a descriptor or page must surface as
 * FontError. Shrunk glyphs can be made on demand or ahead of time, and both ways must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "Fixtures.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontMetrics.h"
#include "platform/display/FontRegistry.h"

using namespace platform;

TEST(BitmapFont, ParsesTheTextDescriptor) {
    auto metrics = FontMetrics::parse(fixtures::monoFontDescriptor("Face Name"));
    EXPECT_EQ(metrics.face(), "Face Name"); // quoted values keep their blanks
    EXPECT_FLOAT_EQ(metrics.size(), 20);
    EXPECT_FLOAT_EQ(metrics.lineHeight(), 20);
    EXPECT_FLOAT_EQ(metrics.base(), 16);
    ASSERT_EQ(metrics.pages().size(), 1u);
    EXPECT_EQ(metrics.pages()[0], "mono.png");
    const Glyph* ya = metrics.glyph(U'П');
    ASSERT_NE(ya, nullptr);
    EXPECT_FLOAT_EQ(ya->xAdvance, 10);
    // A character the descriptor does not list gives a null pointer, not a substitute glyph, so
    // callers have to check.
    EXPECT_EQ(metrics.glyph(U'Ж'), nullptr);
    // Kerning belongs to an ordered pair: A before V is pulled in by 2, while V before A has no
    // entry and counts as 0.
    EXPECT_FLOAT_EQ(metrics.kerning(U'A', U'V'), -2);
    EXPECT_FLOAT_EQ(metrics.kerning(U'V', U'A'), 0);
}

TEST(BitmapFont, MalformedDescriptorsGiveClearErrors) {
    const std::string common = "common lineHeight=20 base=16\npage id=0 file=\"p.png\"\n";
    struct Case {
        std::string text;
        const char* expectedInMessage;
    };
    const Case cases[] = {
        {"", "info or common"},
        {"info face=\"x\" size=20\n", "info or common"},
        {"<?xml version=\"1.0\"?><font/>", "unknown line"}, // the XML flavour is not read
        {"info face=\"x\" size=abc\n" + common, "line 1"},
        {"info face=\"x\" size=20\ncommon base=3\n", "missing lineHeight"},
        {"info face=\"x\" size=20\ncommon lineHeight=0\n", "lineHeight must be positive"},
        {"info face=\"x\" size=20\ncommon lineHeight=20\n", "no page"},
        {"info face=\"x\" size=20\n" + common + "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0\n",
         "missing xadvance"},
        {"info face=\"x\" size=20\n" + common + "char id=65 x=0 y=0 width=4 height=4 xadvance=5 page=3\n",
         "not listed"},
        {"info face=\"x\" size=20\n" + common + "char id=-5 x=0 y=0 width=4 height=4 xadvance=5\n", "bad character id"},
        {"info face=\"x\" size=20\n" + common + "kerning first=65 second=66 amount=x1\n", "line 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Only the exception matters. One of another type would pass the handler below and
            // fail the test.
            FontMetrics::parse(c.text);
            ADD_FAILURE() << "no error";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expectedInMessage), std::string::npos) << e.what();
        }
    }
}

TEST(BitmapFont, GlyphsBecomeRegionsOfTheirPage) {
    // The loader is given the file name from the descriptor's page line and returns the texture,
    // so this test touches no files.
    auto font = BitmapFont::load(fixtures::monoFontDescriptor(), [](const std::string& file) {
        EXPECT_EQ(file, "mono.png");
        return fixtures::monoFontPage();
    });
    const Texture* a = font->glyphTexture(U'A');
    ASSERT_NE(a, nullptr);
    // The region is as wide as the glyph's box, 8, and not as wide as its advance of 10.
    EXPECT_FLOAT_EQ(a->width(), 8);
    EXPECT_EQ(font->glyphTexture(U' '), nullptr); // a blank has no pixels
    EXPECT_EQ(font->glyphTexture(U'Ж'), nullptr);

    // The glyph boxes were laid out for a larger page, so on 16 by 16 some fall outside and the
    // load must fail as a whole.
    auto tinyPage = [](const std::string&) { return Texture::fromPixels(16, 16, fixtures::solidPixels(16, 16, 0)); };
    EXPECT_THROW(BitmapFont::load(fixtures::monoFontDescriptor(), tinyPage), FontError); // glyphs off the page
    // A loader that has no page returns null, which must become a FontError at load time and not a
    // crash at the first draw.
    auto noPage = [](const std::string&) { return std::shared_ptr<Texture>(); };
    EXPECT_THROW(BitmapFont::load(fixtures::monoFontDescriptor(), noPage), FontError);
}

// Levels made ahead (where a font is read off the main thread) are the glyphs a first small draw
// would make, and drawing from them needs no page pixels that a renderer has let go.
TEST(BitmapFont, LevelsBuiltAheadMatchTheFirstSmallDrawAndNeedNoPage) {
    std::vector<std::uint8_t> rgba(256 * 64 * 4);
    // A row takes 256 * 4 = 1024 bytes, so i / 1024 is the row number. Without it all rows would
    // be equal, since 1024 * 37 is a multiple of 256. Varied pixels matter because on a plain page
    // a glyph shrunk from the wrong place would still match.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 + i / 1024);
    const auto png = platform::encodePng(256, 64, rgba);
    // Every load decodes its own texture, so releasing the pixels of one font's page leaves the
    // other font's page intact.
    auto pageOf = [&png](const std::string&) { return Texture::fromPng(png); };
    const auto drawnFirst = BitmapFont::load(fixtures::monoFontDescriptor(), pageOf);
    const auto ahead = BitmapFont::load(fixtures::monoFontDescriptor(), pageOf);
    // Must come before releaseRgba, as the levels are made from the page's pixels.
    ahead->prepareLevels();
    const auto& page = *ahead->pages().front()->pixels();
    page.releaseRgba();
    ASSERT_FALSE(page.holdsRgba());
    for (float scale : {0.5f, 0.25f, 0.125f}) {
        SCOPED_TRACE(scale);
        // This font has no levels yet, so the request itself makes them from the page, which still
        // holds its pixels.
        const Texture* made = drawnFirst->glyphTexture(U'A', scale);
        const Texture* built = ahead->glyphTexture(U'A', scale);
        ASSERT_TRUE(made && built);
        EXPECT_NE(built, ahead->glyphTexture(U'A')) << "a shrunk glyph, not the baked one";
        EXPECT_EQ(built->region().x, made->region().x);
        EXPECT_EQ(built->region().y, made->region().y);
        EXPECT_EQ(built->region().width, made->region().width);
        // Compares the whole image behind each glyph, not just its region, so the neighbouring
        // glyphs of the level are covered as well.
        const auto madePixels = made->pixels()->rgba(), builtPixels = built->pixels()->rgba();
        EXPECT_TRUE(std::equal(madePixels.begin(), madePixels.end(), builtPixels.begin(), builtPixels.end()));
    }
    EXPECT_FALSE(page.holdsRgba()) << "no draw decoded the page again";
}

TEST(BitmapFont, LoadsFromFilesAndNamesTheFaultyFile) {
    fixtures::TempDir dir;
    std::ofstream(dir.file("mono.fnt")) << fixtures::monoFontDescriptor();
    {
        // The inner block closes the stream, so the picture is completely written before the font
        // is loaded.
        auto png = platform::encodePng(256, 64, fixtures::solidPixels(256, 64, 0xFFFFFF));
        std::ofstream out(dir.file("mono.png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    auto font = BitmapFont::fromFile(dir.file("mono.fnt"));
    EXPECT_NE(font->glyphTexture(U'z'), nullptr);

    // The descriptor itself is valid and only its page is absent, so the message has to name the
    // picture for the fault to be found.
    std::ofstream(dir.file("broken.fnt")) << fixtures::monoFontDescriptor("Mono", "absent.png");
    try {
        BitmapFont::fromFile(dir.file("broken.fnt"));
        ADD_FAILURE() << "no error";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.png"), std::string::npos) << e.what();
    }
    EXPECT_THROW(BitmapFont::fromFile(dir.file("nothing.fnt")), FontError);
}

TEST(FontRegistry, FindsByNameAndReportsEachFaultOnce) {
    FontRegistry fonts;
    std::vector<std::string> log;
    fonts.setLogSink([&](const std::string& m) { log.push_back(m); });
    auto font = BitmapFont::load(fixtures::monoFontDescriptor(), [](const std::string&) { return fixtures::monoFontPage(); });
    // Users of the registry can compare this number to notice a change. The test asks only that it
    // grows, not by how much.
    auto before = fonts.generation();
    fonts.registerFont("Calibri", font);
    EXPECT_GT(fonts.generation(), before);
    EXPECT_EQ(fonts.find("Calibri"), font);
    EXPECT_EQ(fonts.find("WiGuru_2"), nullptr);

    // Five reports must leave three log lines: a glyph is remembered by its character, so the
    // second Ж is dropped while Щ is logged, and the missing font is logged once.
    fonts.reportMissingGlyph("Calibri", U'Ж');
    fonts.reportMissingGlyph("Calibri", U'Ж');
    fonts.reportMissingGlyph("Calibri", U'Щ');
    fonts.reportMissingFont("WiGuru_2");
    fonts.reportMissingFont("WiGuru_2");
    ASSERT_EQ(log.size(), 3u);
    // U+0416 is the code point of Ж, which keeps the message readable where the character itself
    // cannot be shown.
    EXPECT_NE(log[0].find("U+0416"), std::string::npos);
    EXPECT_NE(log[2].find("WiGuru_2"), std::string::npos);
}
