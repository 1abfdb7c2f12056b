/*
 * These tests pin how a screen size becomes a layout 1920 units high: the scale is the screen's
 * height over 1920, and the layout width is the screen's width divided by that scale, cut to a
 * whole number. They also cover the error for a zero height and the mapping from a system name to
 * an OS name.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/LayoutSpace.h"
#include "app/SystemName.h"

namespace {

using app::layoutSpaceFor;

TEST(LayoutSpace, AFullHdPortraitScreenIsTheLayoutSpaceItself) {
    const auto space = layoutSpaceFor(1080, 1920);
    EXPECT_DOUBLE_EQ(space.layoutScale, 1.0);
    EXPECT_EQ(space.realWidth, 1080);
    EXPECT_EQ(space.realHeight, 1920);
}

TEST(LayoutSpace, EveryNineBySixteenScreenIsTenEightyWide) {
    // Whole multiples of 9 x 16 from tiny to 8K; some of these give 1079.999... when the width is
    // divided by the rounded scale.
    for (int k = 1; k <= 480; ++k) {
        const auto space = layoutSpaceFor(9 * k, 16 * k);
        // The width is compared exactly, so a quotient of 1079.999... cut down to 1079 would fail
        // here. At k = 60 the screen is 540 x 960, the scale 0.5 and the width 1080.
        ASSERT_EQ(space.realWidth, 1080) << 9 * k << " x " << 16 * k;
        ASSERT_DOUBLE_EQ(space.layoutScale, 16.0 * k / 1920) << 9 * k << " x " << 16 * k;
    }
}

TEST(LayoutSpace, TheWidthFollowsTheScreensShape) {
    struct Case {
        int width, height;
        double scale;
        int realWidth;
    };
    const Case cases[] = {
        {1440, 1920, 1.0, 1440},  // 1920 high and wider: scale 1, its own width
        {2000, 1920, 1.0, 2000},
        {768, 1024, 0.5333333333333333, 1440}, // 3:4
        {1536, 2048, 1.0666666666666667, 1440}, // 3:4
        {540, 960, 0.5, 1080},    // the default window
        {1080, 2340, 1.21875, 886}, // a tall phone: truncated, not rounded
    };
    for (const Case& c : cases) {
        const auto space = layoutSpaceFor(c.width, c.height);
        EXPECT_DOUBLE_EQ(space.layoutScale, c.scale) << c.width << " x " << c.height;
        EXPECT_EQ(space.realWidth, c.realWidth) << c.width << " x " << c.height;
        EXPECT_EQ(space.realHeight, 1920);
    }
}

TEST(LayoutSpace, AScreenWithoutHeightIsRefusedWithItsSize) {
    try {
        layoutSpaceFor(540, 0);
        // Reached only if the call returns normally. An exception of another type passes the catch
        // below and also fails the test.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("540 x 0"), std::string::npos) << e.what();
    }
}

TEST(SystemName, OnlyNamesBeginningWithLinuxMeanAndroid) {
    struct Case {
        const char* systemName;
        const char* os;
    };
    const Case cases[] = {
        {"Linux", "Android"},          {"Linux 6.1.0-13-amd64", "Android"}, {"Linuxoid", "Android"},
        {"Android", ""},               {"Windows", ""},                     {"Mac OS X", ""},
        {"linux", ""},                 {" Linux", ""},                      {"Linu", ""},
        {"", ""},
    };
    // The match is on the first five characters, with case and leading blanks counting: "Linuxoid"
    // passes, while "linux" and " Linux" give an empty name.
    for (const Case& c : cases) EXPECT_EQ(app::osFromSystemName(c.systemName), c.os) << '"' << c.systemName << '"';
}

} // namespace
