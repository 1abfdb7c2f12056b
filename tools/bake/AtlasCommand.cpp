// bake atlas --name NAME --scale S --out DIR file.svg...
#include "bake/AtlasBaker.h"
#include "bake/BakeError.h"
#include "bake/Commands.h"
#include "bake/Svg.h"

#include <algorithm>
#include <filesystem>

namespace bake {

void runAtlas(const Args& args) {
    const std::string name = args.required("name");
    const double scale = args.number("scale", 1.0);
    const std::string out = args.required("out");
    if (scale <= 0) throw BakeError("atlas " + name + ": --scale must be positive");
    std::vector<std::string> files = args.positional();
    if (files.empty()) throw BakeError("atlas " + name + ": no SVG files given");
    std::sort(files.begin(), files.end());  // the same sources always give the same atlas

    std::vector<NamedImage> images;
    for (const std::string& file : files) {
        if (!std::filesystem::exists(file)) throw BakeError(file + ": no such file");
        // The file name without folder and extension becomes the region name, so art/chip_blue.svg
        // gives "chip_blue". Files of the same stem in different folders therefore clash, and
        // bakeAtlas throws.
        images.push_back({std::filesystem::path(file).stem().string(), rasterizeSvg(file, scale)});
    }
    // Reached once every source has been found and rasterized, so a missing SVG creates no output
    // folder. Packing errors can still come after it.
    std::filesystem::create_directories(out);
    writeAtlas(bakeAtlas(name, images), name, out);
}

}  // namespace bake
