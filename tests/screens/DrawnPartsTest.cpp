/*
 * Builds small display trees and checks the list of parts that really draw something, each with
 * its object, its bounds and a path made from its containers. The tests go from a single picture
 * to hidden and empty objects, then to clips and masks, then to names and text. Bounds are
 * expected to be tight: visible pixels instead of the whole picture, glyphs instead of the text
 * box, and what a clip or mask lets through.
 */
#include <gtest/gtest.h>

#include <memory>

#include "display/Fixtures.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/DrawnParts.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

using namespace platform;

namespace {

// A 10 x 10 picture whose only pixels that show are the 4 x 2 block at (3, 5).
std::shared_ptr<Texture> pictureWithMargins() {
    // All zero means fully transparent, so only the alpha bytes set below can make a pixel show.
    std::vector<std::uint8_t> rgba(10 * 10 * 4, 0);
    // Rows 5 and 6 and columns 3 to 6 become opaque. Alpha is the fourth of four bytes per pixel,
    // so the pixel at (3, 5) is byte (5 * 10 + 3) * 4 + 3 = 215.
    for (int y = 5; y < 7; ++y)
        for (int x = 3; x < 7; ++x) rgba[(y * 10 + x) * 4 + 3] = 255;
    // Faint pixels (a soft shadow's last trace) do not count as shown.
    rgba[(0 * 10 + 0) * 4 + 3] = 10;
    return Texture::fromPixels(10, 10, std::move(rgba));
}

// Bounds compared whole, so a failure shows all four numbers.
void expectBounds(const Rectangle& actual, Rectangle expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// A container of a class of its own, named by its class where it has no name.
class Panel : public Sprite {};

class DrawnPartsTest : public ::testing::Test {
protected:
    // The root is both the tree that is searched and the space in which the bounds are given, so
    // its own position and scale have no effect on the numbers.
    std::vector<DrawnPart> parts() { return drawnParts(*root, *root, pictures); }

    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    OpaqueAreas pictures;
};

TEST_F(DrawnPartsTest, APictureCoversOnlyItsPixelsThatShowInTheGivenSpace) {
    auto layer = std::make_shared<Sprite>();
    layer->setPosition(100, 50);
    layer->setScale(2);
    auto image = std::make_shared<Image>(pictureWithMargins());
    layer->addChild(image);
    root->addChild(layer);
    root->setScale(0.5f); // the space's own scale does not count: bounds are in its units

    const auto found = parts();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].object, image.get());
    // The block at (3, 5) of size 4 x 2 is doubled and moved by (100, 50): x is 100 + 3 * 2 = 106,
    // y is 50 + 5 * 2 = 60, and the size is 8 x 4. The faint pixel at (0, 0) would have pulled the
    // corner to (100, 50).
    expectBounds(found[0].bounds, {106, 60, 8, 4});
}

TEST_F(DrawnPartsTest, WhatDrawsNothingIsLeftOut) {
    auto hiddenLayer = std::make_shared<Sprite>();
    hiddenLayer->setVisible(false);
    // The quad itself is visible. It is left out because its container is hidden, so the state of
    // a container has to reach its children.
    hiddenLayer->addChild(std::make_shared<Quad>(10, 10));
    auto clearLayer = std::make_shared<Sprite>();
    clearLayer->setAlpha(0);
    clearLayer->addChild(std::make_shared<Quad>(10, 10));
    auto hiddenQuad = std::make_shared<Quad>(10, 10);
    hiddenQuad->setVisible(false);
    // 4 x 4 pixels of four bytes make the 64 zeros: a picture that exists but shows nothing,
    // unlike the next one, which has no texture.
    auto blank = std::make_shared<Image>(Texture::fromPixels(4, 4, std::vector<std::uint8_t>(64, 0)));
    auto noPicture = std::make_shared<Image>(nullptr);
    // The list type is spelled out because the elements are pointers to different classes and a
    // plain braced list could not deduce one. The text field has a 100 x 20 box but no words, so
    // there is no glyph to draw.
    for (auto object : std::initializer_list<std::shared_ptr<DisplayObject>>{hiddenLayer, clearLayer, hiddenQuad,
                                                                             blank, noPicture, std::make_shared<TextField>(100, 20)})
        root->addChild(object);
    EXPECT_TRUE(parts().empty());
}

TEST_F(DrawnPartsTest, ClipRectanglesAndMasksCutWhatTheirContainersHold) {
    auto clipped = std::make_shared<Sprite>();
    clipped->setPosition(10, 0);
    // Given in the container's own coordinates, so it moves along with the container's position.
    clipped->setClipRect(Rectangle{0, 0, 50, 50});
    auto half = std::make_shared<Quad>(100, 20);
    auto away = std::make_shared<Quad>(10, 10);
    away->setPosition(60, 60); // wholly outside the clip
    clipped->addChild(half);
    clipped->addChild(away);
    auto masked = std::make_shared<Sprite>();
    // The four corners form a square of 30 x 30 whose top left is at (0, 100).
    masked->setMask({{0, 100}, {30, 100}, {30, 130}, {0, 130}});
    masked->addChild(std::make_shared<Quad>(200, 200));
    root->addChild(clipped);
    root->addChild(masked);

    const auto found = parts();
    // Four drawn objects would be too many here: the quad wholly outside the clip yields no part
    // at all, not one with empty bounds.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].object, half.get());
    // The clip cuts the width from 100 to 50 and leaves the height of 20. The container's position
    // then moves x from 0 to 10.
    expectBounds(found[0].bounds, {10, 0, 50, 20});
    expectBounds(found[1].bounds, {0, 100, 30, 30});
}

TEST_F(DrawnPartsTest, APartIsNamedByItsContainersAndATextByItsGlyphs) {
    auto registry = std::make_shared<FontRegistry>();
    // The loader returns the same page from memory whatever file name the descriptor asks for, so
    // the test needs no font file on disk.
    registry->registerFont("Mono", BitmapFont::load(fixtures::monoFontDescriptor(),
                                                    [](const std::string&) { return fixtures::monoFontPage(); }));
    auto window = std::make_shared<Sprite>();
    window->setName("shop");
    auto panel = std::make_shared<Panel>();
    auto plain = std::make_shared<Sprite>();
    auto text = std::make_shared<TextField>(200, 40, "Ab", "Mono", 20);
    text->setFontRegistry(registry);
    text->setHAlign(HAlign::Left);
    text->setVAlign(VAlign::Top);
    plain->addChild(text);
    panel->addChild(plain);
    window->addChild(panel);
    // The path starts below the object that is searched, so this name must not turn up in it.
    root->setName("root, not named");
    root->addChild(window);

    const auto found = parts();
    ASSERT_EQ(found.size(), 1u);
    // The window gives its name and the panel, having none, its class. The plain Sprite has
    // neither to offer and is skipped, and the text itself is not part of the path.
    EXPECT_EQ(found[0].path, "shop/Panel");
    // "A" from x 1 and "b" 8 wide from 11, both 16 high from y 2: the glyphs, not the 200 x 40 box.
    expectBounds(found[0].bounds, {1, 2, 18, 16});
}

} // namespace
