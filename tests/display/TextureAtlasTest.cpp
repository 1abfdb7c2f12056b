/*
 * Checks how an XML description over one 64 x 32 page becomes named textures, and how textures
 * decode, nest and refuse bad data. The atlas tests mostly parse the same XML and read it back by
 * name, by prefix and through the corners that fillQuad writes. The texture tests start from PNG
 * bytes, raw pixels, files or a parent texture instead. Each test builds its own input, so none
 * depends on another having run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Fixtures.h"
#include "platform/display/TextureAtlas.h"

using namespace platform;

namespace {

// The texture coordinates expected below are pixel positions divided by this 64 x 32 size, so
// another size would break them.
std::shared_ptr<Texture> page() { return Texture::fromPixels(64, 32, fixtures::solidPixels(64, 32, 0xFFFFFF)); }

// The walk frames stand in reverse order, so a lookup that kept file order would fail. The entry
// walker matches the prefix walk but not walk_, which tells the two prefix queries apart.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="items.png">
  <SubTexture name="chip_blue" x="0" y="0" width="16" height="16"/>
  <SubTexture name="walk_10" x="16" y="0" width="8" height="8"/>
  <SubTexture name="walk_02" x="24" y="0" width="8" height="8"/>
  <SubTexture name="walk_01" x="32" y="0" width="8" height="8"/>
  <SubTexture name="walker" x="40" y="0" width="8" height="8"/>
  <SubTexture name="trimmed" x="0" y="16" width="10" height="6" frameX="-3" frameY="-2" frameWidth="16" frameHeight="12"/>
  <SubTexture name="turned" x="16" y="16" width="6" height="10" rotated="true"/>
</TextureAtlas>)";

} // namespace

TEST(TextureAtlas, LookupByNameAndPrefixInNameOrder) {
    auto atlas = TextureAtlas::fromXml(page(), kAtlas);
    EXPECT_EQ(atlas->imagePath(), "items.png");
    auto chip = atlas->texture("chip_blue");
    ASSERT_NE(chip, nullptr);
    EXPECT_FLOAT_EQ(chip->width(), 16);
    EXPECT_EQ(atlas->texture("chip_red"), nullptr);
    EXPECT_EQ(atlas->texture(""), nullptr);

    // The zero padding makes text order equal frame order: walk_02 sorts before walk_10, where
    // walk_2 would sort after it.
    EXPECT_EQ(atlas->names("walk_"), (std::vector<std::string>{"walk_01", "walk_02", "walk_10"}));
    auto frames = atlas->textures("walk");
    ASSERT_EQ(frames.size(), 4u); // walk_01, walk_02, walk_10, walker
    EXPECT_EQ(frames[0], atlas->texture("walk_01"));
    EXPECT_EQ(frames[3], atlas->texture("walker"));
    EXPECT_TRUE(atlas->textures("nothing").empty());
    EXPECT_EQ(atlas->names().size(), 7u);
    // Static, so the page's file name can be read from the XML before there is a page texture to
    // pass to fromXml.
    EXPECT_EQ(TextureAtlas::imagePathOf(kAtlas), "items.png");
}

TEST(TextureAtlas, TrimFrameAndRotationShapeTheQuad) {
    auto atlas = TextureAtlas::fromXml(page(), kAtlas);
    auto trimmed = atlas->texture("trimmed");
    EXPECT_FLOAT_EQ(trimmed->width(), 16);
    EXPECT_FLOAT_EQ(trimmed->height(), 12);
    // Corners come as top-left, top-right, bottom-left, bottom-right, so q[0] and q[3] span the
    // drawn area. Its right edge is (3 + 10) * 2 = 26 and its bottom edge (2 + 6) * 2 = 16.
    Vertex q[4];
    trimmed->fillQuad(q, 32, 24); // drawn at twice its size
    EXPECT_FLOAT_EQ(q[0].x, 6);   // the trimmed area starts 3 in, scaled by 2
    EXPECT_FLOAT_EQ(q[0].y, 4);
    EXPECT_FLOAT_EQ(q[3].x, 26);
    EXPECT_FLOAT_EQ(q[3].y, 16);
    EXPECT_FLOAT_EQ(q[0].u, 0.0f);
    EXPECT_FLOAT_EQ(q[0].v, 16.0f / 32);
    EXPECT_FLOAT_EQ(q[3].u, 10.0f / 64);

    auto turned = atlas->texture("turned");
    EXPECT_FLOAT_EQ(turned->width(), 10); // stored 6 wide, 10 high, a quarter turn
    EXPECT_FLOAT_EQ(turned->height(), 6);
    turned->fillQuad(q, 10, 6);
    // The picture's top-left corner is the stored area's top-right corner.
    EXPECT_FLOAT_EQ(q[0].u, 22.0f / 64);
    // The stored area runs from (16, 16) to (22, 26), so along the picture's top edge u stays at
    // 22 / 64 while v goes from 16 / 32 to 26 / 32.
    EXPECT_FLOAT_EQ(q[0].v, 16.0f / 32);
    // Its top-right corner is the stored bottom-right.
    EXPECT_FLOAT_EQ(q[1].u, 22.0f / 64);
    EXPECT_FLOAT_EQ(q[1].v, 26.0f / 32);
    EXPECT_FLOAT_EQ(q[1].x, 10);
}

TEST(TextureAtlas, MalformedInputGivesAClearError) {
    struct Case {
        const char* xml;
        const char* expectedInMessage;
    };
    // The entry named big ends at x = 60 + 10 = 70 on a page 64 wide. The last row shows that
    // giving frameX makes frameY required too.
    const Case cases[] = {
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\"", "malformed"},
        {"", "malformed"},
        {"<Atlas/>", "TextureAtlas"},
        {"<TextureAtlas><SubTexture x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>", "without a name"},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\"/></TextureAtlas>", "lacks height"},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"zero\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>",
         "not a number"},
        {"<TextureAtlas><SubTexture name=\"big\" x=\"60\" y=\"0\" width=\"10\" height=\"10\"/></TextureAtlas>",
         "outside"},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" frameX=\"0\"/></TextureAtlas>",
         "lacks frameY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            TextureAtlas::fromXml(page(), c.xml);
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const AtlasError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expectedInMessage), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(TextureAtlas::fromXml(nullptr, kAtlas), AtlasError);
}

TEST(Texture, PngDecodingAndBadImageData) {
    auto png = fixtures::solidPng(3, 2, 0x00FF00);
    auto texture = Texture::fromPng(png);
    EXPECT_FLOAT_EQ(texture->width(), 3);
    EXPECT_FLOAT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->pixels()->rgba()[1], 0xFF);

    // Half the file still holds the PNG signature, so a check of the leading bytes alone would
    // accept it.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_THROW(Texture::fromPng(truncated), TextureError);
    EXPECT_THROW(Texture::fromPng(garbage), TextureError);
    EXPECT_THROW(Texture::fromPng({}), TextureError);
    EXPECT_THROW(Texture::fromPixels(2, 2, std::vector<std::uint8_t>(3)), TextureError);

    fixtures::TempDir dir;
    try {
        Texture::fromPngFile(dir.file("absent.png"));
        ADD_FAILURE() << "no error";
    } catch (const TextureError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.png"), std::string::npos);
    }
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // they are read back.
    std::ofstream(dir.file("bad.png"), std::ios::binary) << "garbage";
    EXPECT_THROW(Texture::fromPngFile(dir.file("bad.png")), TextureError);
}

TEST(Texture, PicturesLoadExactlyAsBaked) {
    // The baker bleeds transparent edges once; loading must not touch a pixel (transparent
    // pixels keep whatever colour they were stored with).
    std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 0, 0, 0, 10, 20, 30, 0};
    auto texture = Texture::fromPng(encodePng(3, 1, rgba));
    const auto loaded = texture->pixels()->rgba();
    EXPECT_EQ(std::vector<std::uint8_t>(loaded.begin(), loaded.end()), rgba);
}

TEST(Texture, RegionsOfRegionsAddUp) {
    auto root = page();
    auto outer = Texture::fromRegion(root, {8, 4, 32, 16});
    auto inner = Texture::fromRegion(outer, {4, 4, 8, 8});
    EXPECT_FLOAT_EQ(inner->region().x, 12);
    EXPECT_FLOAT_EQ(inner->region().y, 8);
    // Both regions share the root's pixel object, so nesting copies no pixels.
    EXPECT_EQ(inner->pixels(), root->pixels());
    // 30 + 8 = 38 passes the outer width of 32, although the area would still fit on the root
    // page.
    EXPECT_THROW(Texture::fromRegion(outer, {30, 0, 8, 8}), TextureError); // beyond the outer region
    EXPECT_THROW(Texture::fromRegion(nullptr, {0, 0, 1, 1}), TextureError);
}
