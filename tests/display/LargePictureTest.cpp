// Big pictures through the software renderer that draws every headless frame. SDL's triangle
// rasterizer overflows on textured triangles of about 814 pixels and more (crashing, or copying
// the texture drawn before); the painter cuts such triangles. These look at every pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/display/Image.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

using namespace platform;

namespace {

constexpr std::uint32_t kBackground = 0x0000FF;

// 64-pixel blocks, each its own colour: a piece sampled from the wrong place shows.
std::uint32_t blockColor(int x, int y) {
    return (static_cast<std::uint32_t>(x / 64 * 8) << 16) | (static_cast<std::uint32_t>(y / 64 * 8) << 8) | 0x80;
}

bool nearBlockEdge(int x, int y) {
    auto near = [](int c) { return c % 64 < 2 || c % 64 > 61; };
    return near(x) || near(y);
}

std::shared_ptr<Texture> picture(int width, int height, const std::function<std::uint32_t(int, int)>& color) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = color(x, y);
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                     static_cast<std::uint8_t>(c), 255});
        }
    return Texture::fromPixels(width, height, std::move(rgba));
}

// A stage the size of the target with a small picture drawn first, as a frame would have.
std::shared_ptr<Stage> stageWithSmallPictureFirst(int width, int height) {
    auto stage = std::make_shared<Stage>(static_cast<float>(width), static_cast<float>(height), kBackground);
    auto small = std::make_shared<Image>(Texture::fromPixels(8, 8, fixtures::solidPixels(8, 8, 0x00FF00)));
    small->setPosition(4, 4);
    stage->addChild(small);
    return stage;
}

// Compares every pixel for which `expected` gives a colour; reports the count and the first miss.
::testing::AssertionResult everyPixel(const OffscreenTarget& target, int width, int height,
                                      const std::function<std::optional<std::uint32_t>(int, int)>& expected) {
    std::vector<std::uint8_t> rgba = target.readPixels();
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return ::testing::AssertionFailure() << "cannot read the target";
    long wrong = 0;
    std::string first;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::optional<std::uint32_t> want = expected(x, y);
            if (!want) continue;
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            std::uint32_t got = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
            if (got == *want) continue;
            if (wrong++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "first at %d,%d: 0x%06X, expected 0x%06X", x, y, got, *want);
                first = text;
            }
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " wrong pixels; " << first;
}

} // namespace

TEST(LargePicture, SolidPictureOf1024CoversTheWholeTarget) {
    auto stage = stageWithSmallPictureFirst(1024, 1024);
    stage->addChild(std::make_shared<Image>(picture(1024, 1024, [](int, int) { return 0xCC3311u; })));
    OffscreenTarget target(1024, 1024);
    stage->drawFrame(target.painter());
    EXPECT_TRUE(everyPixel(target, 1024, 1024, [](int, int) { return std::optional<std::uint32_t>(0xCC3311); }));
}

TEST(LargePicture, BlocksOf2048x1920PictureLandInPlace) {
    auto stage = stageWithSmallPictureFirst(2048, 1920);
    stage->addChild(std::make_shared<Image>(picture(2048, 1920, blockColor)));
    OffscreenTarget target(2048, 1920);
    stage->drawFrame(target.painter());
    // Pieces of a cut triangle may sample a texel to either side of their seams; block edges
    // are left out so that only misplaced sampling counts.
    EXPECT_TRUE(everyPixel(target, 2048, 1920, [](int x, int y) -> std::optional<std::uint32_t> {
        if (nearBlockEdge(x, y)) return std::nullopt;
        return blockColor(x, y);
    }));
}

TEST(LargePicture, TurnedPictureHasNoGapsBetweenItsPieces) {
    constexpr int kTarget = 2048;
    constexpr float kSide = 1400.0f, kTurn = 30.0f;
    auto stage = stageWithSmallPictureFirst(kTarget, kTarget);
    auto image = std::make_shared<Image>(picture(1400, 1400, [](int, int) { return 0x33AA55u; }));
    image->setPivot(kSide / 2, kSide / 2);
    image->setPosition(kTarget / 2.0f, kTarget / 2.0f);
    image->setRotation(kTurn);
    stage->addChild(image);
    OffscreenTarget target(kTarget, kTarget);
    stage->drawFrame(target.painter());

    // Each pixel centre in the picture's own frame: well inside must be the picture, well
    // outside the background; the 2-pixel band along its border may go either way.
    float c = std::cos(kTurn * 3.14159265f / 180.0f), s = std::sin(kTurn * 3.14159265f / 180.0f);
    EXPECT_TRUE(everyPixel(target, kTarget, kTarget, [&](int x, int y) -> std::optional<std::uint32_t> {
        if (x < 12 && y < 12) return std::nullopt; // the small picture
        float dx = static_cast<float>(x) + 0.5f - kTarget / 2.0f, dy = static_cast<float>(y) + 0.5f - kTarget / 2.0f;
        float across = std::max(std::abs(c * dx + s * dy), std::abs(-s * dx + c * dy));
        if (across < kSide / 2 - 2) return 0x33AA55u;
        if (across > kSide / 2 + 2) return kBackground;
        return std::nullopt;
    }));
}
