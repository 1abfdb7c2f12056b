// bake font --name NAME --ttf PATH --size PX [--stroke PX] [--bold PX] --out DIR
#include "bake/BakeError.h"
#include "bake/BmFont.h"
#include "bake/Commands.h"
#include "bake/FontFace.h"

#include <filesystem>

namespace bake {

void runFont(const Args& args) {
    FontRequest request;
    request.name = args.required("name");
    const std::string ttf = args.required("ttf");
    request.size = static_cast<int>(args.number("size", 0));
    request.stroke = args.number("stroke", 0);
    request.embolden = args.number("bold", 0);
    const std::string out = args.required("out");
    if (request.size < 4 || request.size > 512) throw BakeError("font " + request.name + ": --size must be 4 to 512");
    if (request.stroke < 0 || request.stroke > request.size / 4.0)
        throw BakeError("font " + request.name + ": --stroke must be 0 to a quarter of the size");
    if (request.embolden < 0 || request.embolden > request.size / 8.0)
        throw BakeError("font " + request.name + ": --bold must be 0 to an eighth of the size");
    if (!std::filesystem::exists(ttf)) throw BakeError(ttf + ": no such font file");

    FontFace face(ttf, request.size);
    face.setEmbolden(request.embolden);
    std::filesystem::create_directories(out);
    writeBmFont(bakeBmFont(face, request, ttf), out);
}

}  // namespace bake
