/*
 * Bakes small plain-coloured pictures into atlases in memory, then checks the result both there
 * and after a trip through disk. The baked atlas holds pages, page sizes and descriptors side by
 * side, so index 0 of each speaks of the same page. Tests that need files write the atlas into a
 * temporary folder and read it back with the baker's own readers. The remaining tests cover the
 * spill onto further pages, repeated names and unreadable descriptors.
 */
#include "bake/AtlasBaker.h"
#include "bake/AtlasXml.h"
#include "bake/BakeError.h"
#include "bake/EdgeBleed.h"
#include "bake/UsedPart.h"
#include "PngPage.h"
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

// The two chips share one size, so only the pixel comparison can tell their rectangles apart if
// they are swapped.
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

    // The map points into back.regions, so that vector must not change while the map is in use.
    // Looking up by name leaves the file free to list its regions in another order.
    std::map<std::string, const bake::Region*> byName;
    for (const auto& r : back.regions) byName[r.name] = &r;
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Region i of the baked descriptor is taken to belong to input picture i; the size checks
        // below rest on that order.
        const bake::Region& written = atlas.descriptors[0].regions[i];
        ASSERT_TRUE(byName.count(written.name)) << written.name;
        const bake::Region& r = *byName[written.name];
        EXPECT_EQ(r.x, written.x);
        EXPECT_EQ(r.y, written.y);
        EXPECT_EQ(r.width, images[i].image.width);
        EXPECT_EQ(r.height, images[i].image.height);
        // Opposite corners are enough to catch a shifted or cut picture: for a 135 square chip
        // they are (0, 0) and (134, 134).
        for (auto [px, py] : {std::pair{0, 0}, std::pair{r.width - 1, r.height - 1}}) {
            const std::uint8_t* want = images[i].image.pixel(px, py);
            const std::uint8_t* got = page.pixel(r.x + px, r.y + py);
            EXPECT_TRUE(std::equal(want, want + 4, got)) << r.name << " at " << px << "," << py;
        }
    }
}

// A picture opaque only in its left part: its region reaches further than anything it shows.
bake::Image leftHalf(int w, int h, std::uint32_t rgb) {
    // The right part is never written and stays transparent: at width 300 columns 0 to 149 are
    // filled and 150 to 299 are empty.
    bake::Image image(w, h);
    bake::Image half(w / 2, h);
    half.fill(rgb);
    image.copyFrom(half, 0, 0);
    return image;
}

// A page is written as far as a region or a non-zero byte (bled edges included) reaches, plus
// the filter margin: the same bytes as the whole bled page over that part, nothing but zeros
// beyond it, and no more than the margin beyond what is used.
TEST(Atlas, PagesAreCutToTheirUsedPartAndTheFilterMargin) {
    const std::vector<std::pair<std::string, std::vector<bake::NamedImage>>> cases = {
        {"opaque pictures: the bleed beside them counts", fixture()},
        {"transparent ends: the regions count",
         {{"wide", leftHalf(300, 40, 0x27AAFB)}, {"tall", leftHalf(30, 200, 0xFC2D2B)}}},
        {"one picture", {{"dot", solid(1, 1, 0xFFFFFF)}}},
    };
    for (const auto& [what, images] : cases) {
        SCOPED_TRACE(what);
        const bake::BakedAtlas atlas = bake::bakeAtlas("menu_0", images);
        ASSERT_EQ(atlas.pages.size(), 1u);
        const bake::Image& page = atlas.pages[0];
        // Rebuilds the uncut page from the source pictures at the baked positions, as the
        // reference for the cut one.
        bake::Image whole(1024, 1024);
        int reachRight = 0, reachBottom = 0;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const bake::Region& r = atlas.descriptors[0].regions[i];
            whole.copyFrom(images[i].image, r.x, r.y);
            reachRight = std::max(reachRight, r.x + r.width);
            reachBottom = std::max(reachBottom, r.y + r.height);
        }
        // Bleeding comes after every copy, because it fills transparent pixels around the
        // pictures, and before measuring, because the filled pixels count as used.
        bake::bleedIntoTransparentEdges(whole);

        // The used part starts at the regions' reach, so a region with a transparent end still
        // counts in full.
        int differing = 0, usedRight = reachRight, usedBottom = reachBottom;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                const std::uint8_t* w = whole.pixel(x, y);
                const bool inside = x < page.width && y < page.height;
                // Inside the cut page all four bytes must match; outside it any non-zero byte is a
                // loss. Counting them gives one failure instead of one for each pixel.
                if (inside ? !std::equal(w, w + 4, page.pixel(x, y)) : (w[0] | w[1] | w[2] | w[3]) != 0) ++differing;
                // Adding 1 turns the last used index into an extent: a last used column of 199
                // means a used width of 200.
                if (w[0] | w[1] | w[2] | w[3]) usedRight = std::max(usedRight, x + 1), usedBottom = std::max(usedBottom, y + 1);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(page.width, usedRight + bake::kFilterMargin);
        EXPECT_EQ(page.height, usedBottom + bake::kFilterMargin);

        // The file names the whole page its regions' coordinates run over.
        baketest::TempDir dir;
        bake::writeAtlas(atlas, "menu_0", dir.path());
        const bake::Size named = atlas.pageSizes[0];
        // The cut page must be smaller than the named one, or the next two checks could not tell
        // the sizes apart.
        EXPECT_GT(named.width * named.height, page.width * page.height);
        EXPECT_EQ(baketest::pngPage(dir.file("menu_0.png")), std::pair(named.width, named.height));
        EXPECT_EQ(bake::readPng(dir.file("menu_0.png")).width, page.width);
    }
}

TEST(Atlas, MoreRegionsThanOnePageHoldsGoOnFurtherPages) {
    std::vector<bake::NamedImage> images;
    // A 256 page takes two 100 pixel tiles each way, so at most four; nine tiles need at least
    // three pages.
    for (int i = 0; i < 9; ++i) images.push_back({"tile" + std::to_string(i), solid(100, 100, 0xFFFFFF)});
    bake::BakedAtlas atlas = bake::bakeAtlas("items", images, 256);
    ASSERT_GT(atlas.pages.size(), 1u);
    EXPECT_EQ(atlas.descriptors[0].imagePath, "items.png");
    EXPECT_EQ(atlas.descriptors[1].imagePath, "items_1.png");
    // The sum over all descriptors shows that no region is dropped or listed twice when the pages
    // split.
    std::size_t regions = 0;
    for (const auto& d : atlas.descriptors) regions += d.regions.size();
    EXPECT_EQ(regions, images.size());
}

TEST(Atlas, RefusesTwoRegionsOfOneName) {
    // The pictures differ in size, so it is the shared name that must be refused.
    std::vector<bake::NamedImage> images{{"coin", solid(8, 8, 0)}, {"coin", solid(9, 9, 0)}};
    EXPECT_THROW(bake::bakeAtlas("items", images), bake::BakeError);
}

TEST(Atlas, ReadingABadDescriptorNamesTheFile) {
    baketest::TempDir dir;
    // Four ways to fail: a wrong root element, an unclosed document, a region without a rectangle,
    // and a file that was never written.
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
