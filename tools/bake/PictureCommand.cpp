// bake picture --scale S --out DIR file.svg...: one PNG per SVG, for pictures shown before any atlas is loaded.
#include "bake/BakeError.h"
#include "bake/Commands.h"
#include "bake/Svg.h"

#include <filesystem>

namespace bake {

void runPicture(const Args& args) {
    const double scale = args.number("scale", 1.0);
    const std::string out = args.required("out");
    if (scale <= 0) throw BakeError("picture: --scale must be positive");
    if (args.positional().empty()) throw BakeError("picture: no SVG files given");
    std::filesystem::create_directories(out);
    for (const std::string& file : args.positional()) {
        if (!std::filesystem::exists(file)) throw BakeError(file + ": no such file");
        writePng(rasterizeSvg(file, scale), out + "/" + std::filesystem::path(file).stem().string() + ".png");
    }
}

}  // namespace bake
