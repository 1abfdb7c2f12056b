/*
 * These tests check text layout at two levels, using one fixture font with simple measures so that
 * expected positions can be worked out by hand. The first group calls `layoutText` directly and
 * checks line breaks, fitted size, alignment, kerning and missing glyphs. The second goes through
 * TextField, which looks its font up in a registry, and counts the quads that reach a recording
 * painter.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontMetrics.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextLayout.h"

using namespace platform;

// The fixture font: size 20, lines 20 apart, glyphs 8 wide on a 10 advance with a 1 offset,
// so a line of n letters is 10n - 1 wide at size 20; "W" advances 20, so "Hello World" is 119
// wide and "World" 59.
namespace {

// Parsed on the first call and kept for the whole run, so the returned reference stays valid in
// every test.
const FontMetrics& mono() {
    static const FontMetrics metrics = FontMetrics::parse(fixtures::monoFontDescriptor());
    return metrics;
}

struct FitCase {
    // Becomes part of the generated test's name, so it has to be unique in the list and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    const char* text;
    float boxWidth, boxHeight, size;
    bool autoScale, wordWrap;
    int expectedLines;
    float expectedSize;
    bool expectedFits;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

} // namespace

TEST_P(FitTest, LinesAndFittedSize) {
    const FitCase& c = GetParam();
    TextFormat format;
    format.boxWidth = c.boxWidth;
    format.boxHeight = c.boxHeight;
    format.size = c.size;
    format.autoScale = c.autoScale;
    format.wordWrap = c.wordWrap;
    TextLayout layout = layoutText(mono(), c.text, format);
    EXPECT_EQ(layout.lineCount, c.expectedLines);
    EXPECT_FLOAT_EQ(layout.size, c.expectedSize);
    EXPECT_EQ(layout.fits, c.expectedFits);
    // The line index must be valid even when text was dropped, but glyphs are held to the box only
    // when the layout claims to fit. The 0.01 allows for float rounding after scaling.
    for (const auto& g : layout.glyphs) {
        EXPECT_LT(g.line, layout.lineCount);
        if (layout.fits) {
            EXPECT_GE(g.x, -0.01f);
            EXPECT_LE(g.x + g.width, c.boxWidth + 0.01f);
            EXPECT_LE(g.y + g.height, c.boxHeight + 0.01f);
        }
    }
}

// Width and height both limit the size. The 20-letter word is 199 wide at size 20, so at size 10
// it takes 99.5 of the 100 units; without scaling it splits into two lines of ten letters, 99 wide
// each. Three explicit lines in a height of 45 need size 15, since 3 * 15 = 45, while at a fixed
// size 20 only two whole lines fit. In the last case a line is still 1 high at size 1, more than
// 0.5, so no line is left.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FitTest,
    ::testing::Values(
        FitCase{"oneWordFits", "Hello", 100, 20, 20, false, true, 1, 20, true},
        FitCase{"wrapsAtTheBlank", "Hello World", 60, 100, 20, false, true, 2, 20, true},
        FitCase{"wideBoxOneLine", "Hello World", 200, 20, 20, false, true, 1, 20, true},
        // Two lines would need 40 units of height; one line fits at size 10 (119 <= 60 * 20 / 10).
        FitCase{"shrinksUntilOneLineFits", "Hello World", 60, 20, 20, true, true, 1, 10, true},
        FitCase{"autoScaleKeepsSizeWhenWrappedTextFits", "Hello World", 60, 100, 20, true, true, 2, 20, true},
        FitCase{"longWordShrinksInsteadOfSplitting", "Supercalifragilistic", 100, 100, 20, true, true, 1, 10, true},
        FitCase{"longWordSplitsWithoutAutoScale", "Supercalifragilistic", 100, 100, 20, false, true, 2, 20, true},
        FitCase{"noWrapShrinksTheOneLine", "Hello World", 60, 100, 20, true, false, 1, 10, true},
        FitCase{"noWrapNoScaleOverflows", "Hello World", 60, 100, 20, false, false, 1, 20, false},
        FitCase{"explicitBreaks", "one\ntwo\nthree", 100, 100, 20, false, true, 3, 20, true},
        FitCase{"linesBeyondTheBoxAreDropped", "one\ntwo\nthree", 100, 45, 20, false, true, 2, 20, false},
        FitCase{"explicitBreaksShrink", "one\ntwo\nthree", 100, 45, 20, true, true, 3, 15, true},
        FitCase{"cyrillicWraps", "Привет Привет", 70, 100, 20, false, true, 2, 20, true},
        FitCase{"windowsLineEnds", "one\r\ntwo", 100, 100, 20, false, true, 2, 20, true},
        FitCase{"boxTooFlatEvenAtSizeOne", "Hello", 100, 0.5f, 20, true, true, 0, 1, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TextLayout, AlignsLinesInTheBox) {
    struct Case {
        HAlign h;
        VAlign v;
        float size;
        float expectedX, expectedY; // of the first glyph
    };
    // The expected values include the glyph's own offset of 1 across and 2 down. Centred at size
    // 20: (100 - 19) / 2 + 1 = 41.5 and (40 - 20) / 2 + 2 = 12. At size 10 the line is 9.5 wide
    // and the offsets halve, giving 45.25 + 0.5 = 45.75 and 1.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 20, 1, 2},
        {HAlign::Center, VAlign::Center, 20, 41.5f, 12}, // "Hi" is 19 wide, 20 high in a 100 x 40 box
        {HAlign::Right, VAlign::Bottom, 20, 82, 22},
        {HAlign::Center, VAlign::Top, 10, 45.75f, 1}, // at half size the box is 200 x 80 font units
    };
    for (const auto& c : cases) {
        TextFormat format{100, 40, c.size, c.h, c.v, false, true};
        TextLayout layout = layoutText(mono(), "Hi", format);
        // An ASSERT, because the lines below index into the glyphs and must not run on an empty
        // list.
        ASSERT_EQ(layout.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(layout.glyphs[0].x, c.expectedX);
        EXPECT_FLOAT_EQ(layout.glyphs[0].y, c.expectedY);
        EXPECT_FLOAT_EQ(layout.glyphs[0].width, 8 * c.size / 20);
    }
}

TEST(TextLayout, KerningMissingGlyphsAndBlanks) {
    TextFormat format{200, 40, 20, HAlign::Left, VAlign::Top, false, true};
    TextLayout kerned = layoutText(mono(), "AV", format);
    ASSERT_EQ(kerned.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(kerned.glyphs[1].x, 9); // pen 10 - 2 of kerning + 1 of offset

    TextLayout missing = layoutText(mono(), "AЖB ЖЩ", format);
    // Ж occurs twice in the text but is listed once, in order of first appearance.
    EXPECT_EQ(missing.missing, (std::vector<char32_t>{U'Ж', U'Щ'}));
    ASSERT_EQ(missing.glyphs.size(), 2u); // the missing ones draw nothing and take no room
    // B follows A directly: an advance of 10 plus the offset of 1.
    EXPECT_FLOAT_EQ(missing.glyphs[1].x, 11);

    // The literal is split because "\xFFB" would be read as one hex escape. The invalid byte
    // decodes to U+FFFD, which the font lacks, so it is listed as missing while A and B are still
    // laid out.
    TextLayout broken = layoutText(mono(), std::string("A\xFF" "B"), format); // a stray byte
    EXPECT_EQ(broken.missing, std::vector<char32_t>{U'\xFFFD'});
    EXPECT_EQ(broken.glyphs.size(), 2u);

    TextLayout empty = layoutText(mono(), "", format);
    EXPECT_TRUE(empty.glyphs.empty());
    EXPECT_TRUE(empty.fits);
}

namespace {

// The loader ignores the page name it is given and always returns the same fixture page.
std::shared_ptr<BitmapFont> monoFont() {
    return BitmapFont::load(fixtures::monoFontDescriptor(), [](const std::string&) { return fixtures::monoFontPage(); });
}

// Renders the field in a frame of its own and counts six indices, two triangles, as one quad.
// Tests reuse one painter across calls, so the counts depend on `submissions` holding the latest
// frame only.
int quadsDrawn(fixtures::RecordingPainter& painter, TextField& field) {
    painter.beginFrame(0);
    field.renderWithState(painter);
    painter.endFrame();
    int quads = 0;
    for (const auto& s : painter.submissions) quads += static_cast<int>(s.indices.size() / 6);
    return quads;
}

} // namespace

TEST(TextField, FindsItsFontOnTheStageAndBoldVariant) {
    auto stage = std::make_shared<Stage>(200, 200);
    std::vector<std::string> log;
    stage->fonts().setLogSink([&](const std::string& m) { log.push_back(m); });
    auto field = std::make_shared<TextField>(200, 40, "Abc", "Mono", 20);
    fixtures::RecordingPainter painter;

    EXPECT_EQ(field->layout(), nullptr); // off stage, no registry
    stage->addChild(field);
    EXPECT_EQ(quadsDrawn(painter, *field), 0); // the font is not registered yet
    EXPECT_EQ(quadsDrawn(painter, *field), 0);
    ASSERT_EQ(log.size(), 1u); // reported once
    EXPECT_NE(log[0].find("Mono"), std::string::npos);

    // The field has already failed to find this font twice, and it must pick it up now without
    // being changed itself.
    stage->fonts().registerFont("Mono", monoFont());
    EXPECT_EQ(quadsDrawn(painter, *field), 3);
    field->setBold(true); // faked: every glyph twice, shifted
    EXPECT_EQ(quadsDrawn(painter, *field), 6);
    // Three glyphs of four vertices fill indices 0 to 11, so vertex 12 is the first corner of A in
    // the second, shifted pass.
    EXPECT_FLOAT_EQ(painter.submissions[0].vertices[12].x - painter.submissions[0].vertices[0].x, 1);

    stage->fonts().registerFont("Mono_Bold", monoFont()); // a real bold face wins
    EXPECT_EQ(quadsDrawn(painter, *field), 3);
    EXPECT_NE(field->layout(), nullptr);
    Rectangle text = field->textBounds();
    // A starts at 1 and c ends at 20 + 1 + 8 = 29, which leaves 28.
    EXPECT_FLOAT_EQ(text.width, 28); // from A's left edge to c's right edge
    EXPECT_FLOAT_EQ(field->width(), 200); // the object's bounds are its box
}

TEST(TextField, ColourTintsGlyphsAndMissingGlyphsAreReportedOnce) {
    auto registry = std::make_shared<FontRegistry>();
    std::vector<std::string> log;
    registry->setLogSink([&](const std::string& m) { log.push_back(m); });
    registry->registerFont("Mono", monoFont());
    auto field = std::make_shared<TextField>(300, 40, "Жит", "Mono", 20, 0xFF0000);
    field->setFontRegistry(registry); // works off stage too
    fixtures::RecordingPainter painter;
    // Only и and т are drawn; Ж has no glyph in the font.
    EXPECT_EQ(quadsDrawn(painter, *field), 2);
    EXPECT_EQ(painter.submissions[0].vertices[0].color, 0xFF0000u);
    // The second ж adds no line either, so the log grows from one entry to two.
    field->setText("Жжж"); // Ж and ж both missing; Ж already reported
    quadsDrawn(painter, *field);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("U+0416"), std::string::npos);
    EXPECT_NE(log[1].find("U+0436"), std::string::npos);
}

// Reads the layout straight after each setter, with no rendering in between, so every setter has
// to make the earlier layout out of date by itself.
TEST(TextField, AutoScaleFollowsPropertyChanges) {
    auto registry = std::make_shared<FontRegistry>();
    registry->registerFont("Mono", monoFont());
    TextField field(60, 20, "Hello World", "Mono", 20);
    field.setFontRegistry(registry);
    field.setAutoScale(true);
    EXPECT_FLOAT_EQ(field.layout()->size, 10);
    field.setBoxSize(60, 100);
    // In the taller box the text wraps to two lines, 40 high, and needs no shrinking.
    EXPECT_FLOAT_EQ(field.layout()->size, 20);
    EXPECT_EQ(field.layout()->lineCount, 2);
    field.setWordWrap(false);
    EXPECT_FLOAT_EQ(field.layout()->size, 10);
    field.setText("Hi");
    // Fitting starts again from the requested size 20, not from the 10 reached before; "Hi" is
    // only 19 wide.
    EXPECT_FLOAT_EQ(field.layout()->size, 20);
}
