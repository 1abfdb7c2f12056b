// bake particles --atlas items.xml [--font LABEL.ttf] --out SHEET.png file.pex...
// One row per particle file: a short burst seen at three moments, drawn with the atlas's pictures.
#include "bake/AtlasXml.h"
#include "bake/BakeError.h"
#include "bake/Commands.h"
#include "bake/FontFace.h"
#include "bake/LabelFont.h"
#include "bake/PexPreview.h"

#include <filesystem>

namespace bake {

// Draws all strips before making the sheet, because the sheet's height depends on their number. A
// file that cannot be drawn therefore throws before anything is written.
void runParticles(const Args& args) {
    const std::string out = args.required("out");
    const std::string atlasPath = args.required("atlas");
    FontFace label(args.optional("font", kLabelFont), 22);
    if (args.positional().empty()) throw BakeError("particles: no particle files given");

    AtlasPage page = readAtlasXml(atlasPath);
    // The picture's path is taken relative to the atlas file's folder, not the working directory.
    Image atlas = readPng((std::filesystem::path(atlasPath).parent_path() / page.imagePath).string());
    std::map<std::string, Image> textures;
    for (const Region& r : page.regions) textures[r.name] = atlas.crop(r.x, r.y, r.width, r.height);

    std::vector<std::pair<std::string, Image>> rows;
    for (const std::string& pex : args.positional())
        rows.emplace_back(std::filesystem::path(pex).stem().string(), drawPexPreview(pex, textures));
    constexpr int kLabel = 34;
    // The first strip can stand for all, since drawPexPreview gives every strip the same size. Two
    // files make a sheet 1080 wide and 2 * (360 + 34) = 788 high. The check above guarantees a
    // first row.
    Image sheet(rows.front().second.width, static_cast<int>(rows.size()) * (rows.front().second.height + kLabel));
    sheet.fill(0x0070C0);
    int top = 0;
    for (const auto& [name, strip] : rows) {
        label.drawText(sheet, name, 10, top + 26, 0xFFFFFF);
        sheet.copyFrom(strip, 0, top + kLabel);
        top += kLabel + strip.height;
    }
    writePng(sheet, out);
}

}  // namespace bake
