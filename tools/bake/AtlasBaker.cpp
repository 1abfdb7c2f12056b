/*
 * Turns named pictures into packed atlas pages with matching descriptors, then saves both. Sizes
 * go to the packer in input order and its placements are read back by the same index, so picture
 * i, size i and placement i belong together. Pages, whole sizes and descriptors run parallel by
 * page number in the same way.
 */
#include "bake/AtlasBaker.h"

#include "bake/BakeError.h"
#include "bake/Packer.h"
#include "bake/UsedPart.h"

#include <algorithm>
#include <set>

namespace bake {

std::string atlasPageName(const std::string& atlasName, std::size_t page) {
    return page == 0 ? atlasName : atlasName + "_" + std::to_string(page);
}

BakedAtlas bakeAtlas(const std::string& atlasName, const std::vector<NamedImage>& images, int maxSide) {
    std::set<std::string> seen;
    std::vector<Size> sizes;
    for (const NamedImage& named : images) {
        // insert reports false for a name already in the set, so a repeated name stops the bake
        // before anything is packed.
        if (!seen.insert(named.name).second)
            throw BakeError("atlas " + atlasName + ": the region name \"" + named.name + "\" appears twice");
        sizes.push_back({named.image.width, named.image.height});
    }
    PackOptions options;
    options.maxSide = maxSide;
    PackResult packed = packRects(sizes, options);

    BakedAtlas atlas;
    for (std::size_t p = 0; p < packed.pages.size(); ++p) {
        atlas.pages.emplace_back(packed.pages[p].width, packed.pages[p].height);
        // Kept apart from the picture because the crop below replaces the page image, while
        // writeAtlas still hands the whole size to writePng.
        atlas.pageSizes.push_back(packed.pages[p]);
        atlas.descriptors.push_back({atlasPageName(atlasName, p) + ".png", {}});
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Placement& at = packed.placements[i];
        const Image& image = images[i].image;
        atlas.pages[at.page].copyFrom(image, at.x, at.y);
        atlas.descriptors[at.page].regions.push_back({images[i].name, at.x, at.y, image.width, image.height});
    }
    // The reach is the far corner of the regions, measured from the page's origin: regions at x 0
    // width 30 and x 32 width 20 give a width of 52.
    for (std::size_t p = 0; p < atlas.pages.size(); ++p) {
        Size reach;
        for (const Region& r : atlas.descriptors[p].regions)
            reach = {std::max(reach.width, r.x + r.width), std::max(reach.height, r.y + r.height)};
        atlas.pages[p] = cropToUsedPart(atlas.pages[p], reach);
    }
    return atlas;
}

void writeAtlas(const BakedAtlas& atlas, const std::string& atlasName, const std::string& dir) {
    for (std::size_t p = 0; p < atlas.pages.size(); ++p) {
        std::string base = dir + "/" + atlasPageName(atlasName, p);
        writePng(atlas.pages[p], base + ".png", atlas.pageSizes[p]);
        writeAtlasXml(atlas.descriptors[p], base + ".xml");
    }
}

}  // namespace bake
