/*
 * Checks the checks that run when a screenshot is taken: parts cut by a screen edge, texts that
 * overflow their box and pictures the log reported as missing. The fixture holds a log, a picture
 * catalog and a layout root at half scale, and each test adds objects or log lines and then
 * compares the reported problems word for word or by their beginning. Screen edges are covered by
 * a table of quads. Missing pictures come through the log instead of the display tree, so they are
 * reported even for a game that has no layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Fixtures.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Log.h"
#include "platform/shell/ShotChecks.h"

using namespace platform;

namespace {

// A screen 1080 x 1920 layout units shown at half size, as a 540 x 960 window shows it.
class ShotChecksTest : public ::testing::Test {
protected:
    // The layout root hangs under a stage and is scaled to half, while the screen size passed to
    // the check stays 1080 x 1920. Positions in the reports must therefore come out in layout
    // units and not in window pixels.
    ShotChecksTest() {
        stage->addChild(layoutRoot);
        layoutRoot->setScale(0.5f);
        fonts->registerFont("Mono", BitmapFont::load(fixtures::monoFontDescriptor(),
                                                     [](const std::string&) { return fixtures::monoFontPage(); }));
    }
    // Passes the catalog along so that pictures can be reported by their names, and returns only
    // the problem texts. Tests that need the number of parts call checks.check themselves.
    std::vector<std::string> check() { return checks.check({layoutRoot.get(), 1080, 1920, {&catalog}}).problems; }
    // Every text gets the fixture's registry, because "Mono" is registered there and the glyph
    // widths the tests count on come from that font.
    std::shared_ptr<TextField> text(float width, float height, std::string words) {
        auto field = std::make_shared<TextField>(width, height, std::move(words), "Mono", 20);
        field->setFontRegistry(fonts);
        return field;
    }

    Log log;
    // Built on the log above, which therefore has to be declared first. Warnings written to that
    // log by a test are what the checks pick up as missing pictures.
    ShotChecks checks{log};
    AssetCatalog catalog;
    std::shared_ptr<FontRegistry> fonts = std::make_shared<FontRegistry>();
    std::shared_ptr<Sprite> stage = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> layoutRoot = std::make_shared<Sprite>();
};

struct EdgeCase {
    const char* name;
    Rectangle quad; // in layout units
    // Whether the quad must be reported. A quad may lie off the screen, wholly or on two opposite
    // sides, and still not count as cut.
    bool cut;
};

class EdgeCheck : public ShotChecksTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeCheck, APartThatShowsButReachesPastAnEdgeIsCut) {
    const EdgeCase& c = GetParam();
    auto quad = std::make_shared<Quad>(c.quad.width, c.quad.height, 0x123456);
    quad->setPosition(c.quad.x, c.quad.y);
    layoutRoot->addChild(quad);
    const ShotReport report = checks.check({layoutRoot.get(), 1080, 1920, {}});
    // One for each case in the table, including the quad wholly off the screen: it is looked at
    // and then found not to be a problem.
    EXPECT_EQ(report.partsChecked, 1);
    const auto& problems = report.problems;
    if (!c.cut) {
        // The message is built only if the expectation fails, and then the list is not empty, so
        // front() has an element to return.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    // For pastTheRightEdge this gives "outside quad 0x123456 covers x 1000..1135 y 500..635 of a
    // 1080 x 1920 screen". The casts drop fractions, which loses nothing because the cases
    // expected to be cut use whole numbers.
    const std::string expected = "outside quad 0x123456 covers x " +
                                 std::to_string(static_cast<int>(c.quad.x)) + ".." +
                                 std::to_string(static_cast<int>(c.quad.right())) + " y " +
                                 std::to_string(static_cast<int>(c.quad.y)) + ".." +
                                 std::to_string(static_cast<int>(c.quad.bottom())) + " of a 1080 x 1920 screen";
    EXPECT_EQ(problems[0], expected);
}

// An overrun of half a unit is tolerated. The backdrop runs from -180 to 1260 and so passes both
// side edges, which counts as deliberate cover and is not reported. That exemption holds for one
// axis at a time: the band fills the full width but ends at 2000, below the screen, and the column
// passes top and bottom but also reaches 1200 on the right, so both are reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeCheck,
    ::testing::Values(EdgeCase{"inside", {24, 24, 1032, 1872}, false},
                      EdgeCase{"touchingTheEdges", {0, 0, 1080, 1920}, false},
                      EdgeCase{"withinTheSlack", {-0.5f, 100, 100, 100}, false},
                      EdgeCase{"pastTheRightEdge", {1000, 500, 135, 135}, true},
                      EdgeCase{"pastTheLeftEdge", {-30, 500, 135, 135}, true},
                      EdgeCase{"pastTheTop", {400, -10, 200, 100}, true},
                      EdgeCase{"pastTheBottom", {400, 1900, 200, 100}, true},
                      EdgeCase{"whollyOffTheScreen", {1200, 500, 135, 135}, false},
                      EdgeCase{"aBackdropWiderThanTheScreen", {-180, 0, 1440, 544}, false},
                      EdgeCase{"aFullWidthBandCutAtTheBottom", {0, 1800, 1080, 200}, true},
                      EdgeCase{"aFullHeightColumnCutAtTheSide", {1000, -50, 200, 2100}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShotChecksTest, APictureIsNamedByItsSetAndItsContainers) {
    catalog.addTexture("chip_red", Texture::fromPixels(4, 4, fixtures::solidPixels(4, 4, 0xFF0000)));
    auto window = std::make_shared<Sprite>();
    window->setName("shop");
    // Taken from the catalog, so the report can look its texture up and print 'chip_red'.
    auto named = std::make_shared<Image>(catalog.getTexture("chip_red"));
    named->setPosition(1078, 10);
    // This texture was never added to the catalog, so the report falls back to its size, 4x4.
    auto unnamed = std::make_shared<Image>(Texture::fromPixels(4, 4, fixtures::solidPixels(4, 4, 0x00FF00)));
    // Covers x from -2 to 2, partly on the screen. The named picture does the same on the right,
    // from 1078 to 1082.
    unnamed->setPosition(-2, 10);
    window->addChild(named);
    window->addChild(unnamed);
    layoutRoot->addChild(window);
    const auto problems = check();
    ASSERT_EQ(problems.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message and leaves the rest open.
    EXPECT_EQ(problems[0].rfind("outside shop image 'chip_red' covers x 1078..1082", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("outside shop image 4x4 covers x -2..2", 0), 0u) << problems[1];
}

TEST_F(ShotChecksTest, ATextThatDoesNotFitItsBoxIsReported) {
    // Mono glyphs advance 10 units at size 20: "WIDE WORDS" needs 100 units, "Fits" 40.
    auto tooWide = text(60, 30, "WIDE WORDS");
    // With wrapping off the words stay on one line, which needs 100 units in a box 60 wide.
    tooWide->setWordWrap(false);
    tooWide->setX(100);
    // Here wrapping is left on. "WIDE" and "WORDS" take 40 and 50 units and fit the width one by
    // one, but a box 20 high cannot take both lines.
    auto dropsLines = text(60, 20, "WIDE WORDS");
    dropsLines->setY(100);
    auto fits = text(60, 30, "Fits");
    fits->setY(200);
    auto shrinks = text(60, 30, "WIDE WORDS");
    // The text is scaled down until it fits, so the same words in the same box as the first field
    // give no report.
    shrinks->setAutoScale(true);
    shrinks->setY(300);
    for (auto field : {tooWide, dropsLines, fits, shrinks}) layoutRoot->addChild(field);
    const auto problems = check();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "overflow text 'WIDE WORDS' at size 20 does not fit its 60 x 30 box");
    EXPECT_EQ(problems[1], "overflow text 'WIDE WORDS' at size 20 does not fit its 60 x 20 box");
}

TEST_F(ShotChecksTest, EachPictureTheLogReportsMissingIsCountedAtTheNextShotOnly) {
    log.warn("gui: no picture 'button_gold' in the GUI asset set");
    log.warn("board view: no picture 'chip_pink'");
    log.warn("gui: the shop has no rows"); // other warnings are no concern of the checks
    // The name is taken from between the quotes, whatever stands before "no picture", and the
    // order is that of the log.
    EXPECT_EQ(check(), (std::vector<std::string>{"missing picture 'button_gold'", "missing picture 'chip_pink'"}));
    // Reporting uses the entries up: a second check without new log lines finds nothing.
    EXPECT_TRUE(check().empty());
    // Written at debug level, not as a warning, and still counted in the next check.
    log.debug("board view: no picture 'lock'");
    EXPECT_EQ(check(), std::vector<std::string>{"missing picture 'lock'"});
}

TEST_F(ShotChecksTest, AGameWithoutALayoutStillHasItsMissingPicturesCounted) {
    log.warn("gui: no picture 'x'");
    // No layout root is given, so there are no parts to look at, but the pictures noted in the log
    // are still reported.
    const ShotReport report = checks.check({});
    EXPECT_EQ(report.partsChecked, 0);
    EXPECT_EQ(report.problems, std::vector<std::string>{"missing picture 'x'"});
}

} // namespace
