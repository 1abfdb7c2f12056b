#include "bake/AtlasBaker.h"
#include "bake/AtlasXml.h"
#include "bake/BakeError.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

bake::Image solid(int w, int h, std::uint32_t rgb) {
    bake::Image image(w, h);
    image.fill(rgb);
    return image;
}

std::vector<bake::NamedImage> fixture() {
    return {{"chip_blue", solid(135, 135, 0x27AAFB)},
            {"chip_red", solid(135, 135, 0xFC2D2B)},
            {"button_green_l", solid(500, 170, 0x5BC236)},
            {"level_star", solid(60, 60, 0xF9AC00)}};
}

// The descriptor written to disk reads back with the same names and rectangles, and each rectangle of the
// page picture holds that region's own pixels.
TEST(Atlas, DescriptorAndPageRoundTrip) {
    baketest::TempDir dir;
    const auto images = fixture();
    bake::BakedAtlas atlas = bake::bakeAtlas("menu_0", images);
    bake::writeAtlas(atlas, "menu_0", dir.path());

    ASSERT_EQ(atlas.pages.size(), 1u);
    bake::AtlasPage back = bake::readAtlasXml(dir.file("menu_0.xml"));
    EXPECT_EQ(back.imagePath, "menu_0.png");
    ASSERT_EQ(back.regions.size(), images.size());
    bake::Image page = bake::readPng(dir.file("menu_0.png"));

    std::map<std::string, const bake::Region*> byName;
    for (const auto& r : back.regions) byName[r.name] = &r;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const bake::Region& written = atlas.descriptors[0].regions[i];
        ASSERT_TRUE(byName.count(written.name)) << written.name;
        const bake::Region& r = *byName[written.name];
        EXPECT_EQ(r.x, written.x);
        EXPECT_EQ(r.y, written.y);
        EXPECT_EQ(r.width, images[i].image.width);
        EXPECT_EQ(r.height, images[i].image.height);
        for (auto [px, py] : {std::pair{0, 0}, std::pair{r.width - 1, r.height - 1}}) {
            const std::uint8_t* want = images[i].image.pixel(px, py);
            const std::uint8_t* got = page.pixel(r.x + px, r.y + py);
            EXPECT_TRUE(std::equal(want, want + 4, got)) << r.name << " at " << px << "," << py;
        }
    }
}

TEST(Atlas, MoreRegionsThanOnePageHoldsGoOnFurtherPages) {
    std::vector<bake::NamedImage> images;
    for (int i = 0; i < 9; ++i) images.push_back({"tile" + std::to_string(i), solid(100, 100, 0xFFFFFF)});
    bake::BakedAtlas atlas = bake::bakeAtlas("items", images, 256);
    ASSERT_GT(atlas.pages.size(), 1u);
    EXPECT_EQ(atlas.descriptors[0].imagePath, "items.png");
    EXPECT_EQ(atlas.descriptors[1].imagePath, "items_1.png");
    std::size_t regions = 0;
    for (const auto& d : atlas.descriptors) regions += d.regions.size();
    EXPECT_EQ(regions, images.size());
}

TEST(Atlas, RefusesTwoRegionsOfOneName) {
    std::vector<bake::NamedImage> images{{"coin", solid(8, 8, 0)}, {"coin", solid(9, 9, 0)}};
    EXPECT_THROW(bake::bakeAtlas("items", images), bake::BakeError);
}

TEST(Atlas, ReadingABadDescriptorNamesTheFile) {
    baketest::TempDir dir;
    const std::string notAtlas = dir.write("other.xml", "<Something/>");
    const std::string broken = dir.write("broken.xml", "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"x\"/>");
    const std::string noRect = dir.write("norect.xml", "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"x\"/></TextureAtlas>");
    for (const std::string& path : {notAtlas, broken, noRect, dir.file("missing.xml")}) {
        try {
            bake::readAtlasXml(path);
            ADD_FAILURE() << path << " was accepted";
        } catch (const bake::BakeError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
