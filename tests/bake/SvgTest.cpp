/*
 * Writes small SVG files, rasterises them and checks size, colour and alpha at chosen pixels.
 * Files that are broken, oversized or absent must raise a BakeError containing their path.
 */
#include "bake/BakeError.h"
#include "bake/Svg.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// The picture comes out at its viewBox size times the scale, in straight (not premultiplied) alpha.
TEST(Svg, RastersAtViewBoxTimesScaleWithStraightAlpha) {
    baketest::TempDir dir;
    // Width and height of 999 contradict the viewBox on purpose: only the viewBox times the scale
    // gives 40 x 20.
    const std::string path = dir.write(
        "half.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\" width=\"999\" height=\"999\">"
        "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#FF8000\" fill-opacity=\"0.5\"/></svg>");
    bake::Image image = bake::rasterizeSvg(path, 2.0);
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 20);
    // The rectangle covers columns 0 to 19 after scaling, so column 5 is inside and 30 outside.
    // Half opacity leaves red at 255 here; premultiplied colour would read about 128.
    const std::uint8_t* inside = image.pixel(5, 10);
    EXPECT_NEAR(inside[0], 255, 2);
    EXPECT_NEAR(inside[1], 128, 3);
    EXPECT_NEAR(inside[2], 0, 2);
    EXPECT_NEAR(inside[3], 128, 2);
    EXPECT_EQ(image.pixel(30, 10)[3], 0);  // outside the rectangle
}

TEST(Svg, BadOrMissingFilesAreErrorsNamingTheFile) {
    baketest::TempDir dir;
    const std::string broken = dir.write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    const std::string notSvg = dir.write("text.svg", "just words");
    const std::string huge = dir.write(
        "huge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100000 10\"><rect width=\"9\" height=\"9\"/></svg>");
    // The last path is never written, and the huge one is well-formed but 100000 units wide.
    for (const std::string& path : {broken, notSvg, huge, dir.file("missing.svg")}) {
        try {
            bake::rasterizeSvg(path, 1.0);
            ADD_FAILURE() << path << " was accepted";
        } catch (const bake::BakeError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
