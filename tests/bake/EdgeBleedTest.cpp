// Transparent edge pixels take their visible neighbours' colour in the baker, so the game can
// load pictures as they are and still filter them without dark fringes.
#include "bake/EdgeBleed.h"
#include "bake/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

void setPixel(bake::Image& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::uint8_t* p = image.pixel(x, y);
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

// Every fully transparent pixel beside a visible one carries the average colour of its visible
// neighbours (the property the game's filtering relies on).
::testing::AssertionResult edgesAreBled(const bake::Image& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixel(x, y)[3] != 0) continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                    const std::uint8_t* n = image.pixel(nx, ny);
                    if (n[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += n[c];
                    ++count;
                }
            if (count == 0) continue;
            for (int c = 0; c < 3; ++c)
                if (image.pixel(x, y)[c] != sum[c] / count)
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " channel " << c << " is "
                                                         << int(image.pixel(x, y)[c]) << ", not " << sum[c] / count;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(EdgeBleed, TransparentNeighboursTakeTheAverageColourAndKeepTheirAlpha) {
    bake::Image image(4, 3);
    setPixel(image, 1, 1, 200, 0, 0, 255);
    setPixel(image, 2, 1, 0, 100, 0, 128);
    bake::bleedIntoTransparentEdges(image);
    EXPECT_TRUE(edgesAreBled(image));
    // Beside the red pixel only: red; beside both: their average; alpha of every pixel kept.
    EXPECT_EQ(image.pixel(0, 0)[0], 200);
    EXPECT_EQ(image.pixel(1, 0)[0], 100);
    EXPECT_EQ(image.pixel(1, 0)[1], 50);
    EXPECT_EQ(image.pixel(3, 2)[1], 100);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            if (!((x == 1 || x == 2) && y == 1)) {
                EXPECT_EQ(image.pixel(x, y)[3], 0) << x << "," << y;
            }
    EXPECT_EQ(image.pixel(2, 1)[3], 128);
}

TEST(EdgeBleed, EveryBakedAtlasPageIsWrittenBled) {
    const std::filesystem::path atlases = std::filesystem::path(CHAINPAW_BINARY_DIR) / "assets/atlases";
    if (!std::filesystem::exists(atlases)) GTEST_SKIP() << "no baked atlases";
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(atlases)) {
        if (entry.path().extension() != ".png") continue;
        EXPECT_TRUE(edgesAreBled(bake::readPng(entry.path().string()))) << entry.path();
        ++pages;
    }
    EXPECT_GT(pages, 0);
}

} // namespace
