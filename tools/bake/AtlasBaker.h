#pragma once
// Rasterizes SVG pictures and packs them into atlas pages named <name>.png, <name>_1.png, ...
#include "bake/AtlasXml.h"
#include "bake/Image.h"
#include "bake/Packer.h"

#include <string>
#include <vector>

namespace bake {

struct NamedImage {
    std::string name;
    Image image;
};

struct BakedAtlas {
    std::vector<Image> pages;       // each cut to the part its regions use (UsedPart.h)
    std::vector<Size> pageSizes;    // each page's whole size, which region coordinates run over
    std::vector<AtlasPage> descriptors;
};

// The file name of page i of an atlas: "menu_0" for page 0, "menu_0_1" for page 1.
std::string atlasPageName(const std::string& atlasName, std::size_t page);

// Packs the pictures (2 px apart) and draws each page, cut to the part its regions use
// (UsedPart.h). Throws on duplicate names.
BakedAtlas bakeAtlas(const std::string& atlasName, const std::vector<NamedImage>& images, int maxSide = 4096);

// Writes <dir>/<page name>.png and .xml for each page.
void writeAtlas(const BakedAtlas& atlas, const std::string& atlasName, const std::string& dir);

}  // namespace bake
