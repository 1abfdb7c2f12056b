/*
 * Runs the rectangle packer over lists of sizes and checks the geometry of what comes back. The
 * parameterised test takes a PackCase, packs its sizes and compares the placements, which share
 * the order of the input sizes, with their pages and with one another. Two plain tests cover the
 * choice of page size and the input that must be refused.
 */
#include "bake/BakeError.h"
#include "bake/Packer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using bake::PackOptions;
using bake::Size;

namespace {

struct PackCase {
    std::string label;
    std::vector<Size> sizes;
    int maxSide;
    std::size_t expectedPages;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the raw
// bytes of the case.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.label; }

std::vector<Size> repeated(Size s, int n) { return std::vector<Size>(static_cast<std::size_t>(n), s); }

// Varied but repeatable sizes, without a random generator: widths run within 10 to 179 and heights
// within 8 to 147. For i = 1 the size is 47 x 61.
std::vector<Size> mixed() {
    std::vector<Size> sizes;
    for (int i = 0; i < 60; ++i) sizes.push_back({10 + (i * 37) % 170, 8 + (i * 53) % 140});
    return sizes;
}

// A power of two has a single bit set, which v & (v - 1) clears; zero would pass that test too,
// hence v > 0.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

class PackerCases : public ::testing::TestWithParam<PackCase> {};

// Every rectangle lies inside its page, at least the padding from the edges and from every other rectangle.
TEST_P(PackerCases, PlacesEveryRectangleApartInsideItsPage) {
    const PackCase& c = GetParam();
    PackOptions options;
    options.maxSide = c.maxSide;
    bake::PackResult result = bake::packRects(c.sizes, options);
    ASSERT_EQ(result.placements.size(), c.sizes.size());
    EXPECT_EQ(result.pages.size(), c.expectedPages);
    for (const Size& page : result.pages) {
        EXPECT_TRUE(isPowerOfTwo(page.width) && isPowerOfTwo(page.height)) << page.width << "x" << page.height;
        EXPECT_LE(page.width, c.maxSide);
        EXPECT_LE(page.height, c.maxSide);
    }
    const int pad = options.padding;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        const auto& a = result.placements[i];
        // at() throws on a page index out of range instead of reading past the list.
        const Size& page = result.pages.at(static_cast<std::size_t>(a.page));
        EXPECT_GE(a.x, pad);
        EXPECT_GE(a.y, pad);
        EXPECT_LE(a.x + c.sizes[i].width + pad, page.width) << "rect " << i;
        EXPECT_LE(a.y + c.sizes[i].height + pad, page.height) << "rect " << i;
        for (std::size_t j = i + 1; j < c.sizes.size(); ++j) {
            const auto& b = result.placements[j];
            if (a.page != b.page) continue;
            // A gap of the padding along one axis, on either side, is enough to keep two
            // rectangles apart.
            bool apart = a.x + c.sizes[i].width + pad <= b.x || b.x + c.sizes[j].width + pad <= a.x ||
                         a.y + c.sizes[i].height + pad <= b.y || b.y + c.sizes[j].height + pad <= a.y;
            EXPECT_TRUE(apart) << "rects " << i << " and " << j << " overlap or touch";
        }
    }
}

// In the last case a 256 page takes two 100 squares a side, as three would need 300, so four fit
// on a page and 30 squares need 8 pages.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PackerCases,
    ::testing::Values(PackCase{"one_pixel", {{1, 1}}, 4096, 1},
                      PackCase{"cells", repeated({135, 135}, 40), 4096, 1},
                      PackCase{"mixed", mixed(), 4096, 1},
                      PackCase{"wide_and_tall", {{1000, 20}, {20, 1000}, {500, 500}, {64, 64}}, 4096, 1},
                      PackCase{"fills_the_largest_page", {{4092, 4092}}, 4096, 1},
                      PackCase{"spills_onto_more_pages", repeated({100, 100}, 30), 256, 8}),
    [](const ::testing::TestParamInfo<PackCase>& param) { return param.param.label; });

TEST(Packer, ChoosesTheSmallestPageThatHoldsEverything) {
    // Two 60s a side take 120 of 128 pixels, leaving 8 for the three strips of padding; a side of
    // 64 would hold only one.
    bake::PackResult result = bake::packRects(repeated({60, 60}, 4));
    ASSERT_EQ(result.pages.size(), 1u);
    EXPECT_EQ(result.pages[0].width, 128);
    EXPECT_EQ(result.pages[0].height, 128);
}

TEST(Packer, RefusesRectanglesThatFitNoPageOrHaveNoArea) {
    // A width of 4095 leaves one pixel of a 4096 side, too few for padding at both ends. An empty
    // list is valid input, unlike a rectangle of zero height.
    EXPECT_THROW(bake::packRects({{4095, 10}}), bake::BakeError);
    EXPECT_THROW(bake::packRects({{10, 0}}), bake::BakeError);
    EXPECT_NO_THROW(bake::packRects({}));
}

}  // namespace
