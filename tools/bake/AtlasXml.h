#pragma once
// The atlas descriptor in the Starling/Sparrow "TextureAtlas" form:
// <TextureAtlas imagePath="menu_0.png"><SubTexture name="chip_blue" x=".." y=".." width=".." height=".."/>...
#include <string>
#include <vector>

namespace bake {

struct Region {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct AtlasPage {
    std::string imagePath;  // relative to the descriptor's folder
    std::vector<Region> regions;
};

void writeAtlasXml(const AtlasPage& page, const std::string& path);
// Throws BakeError naming the file when it is missing or not a TextureAtlas.
AtlasPage readAtlasXml(const std::string& path);

}  // namespace bake
