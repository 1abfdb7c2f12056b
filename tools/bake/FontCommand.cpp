// bake font --name NAME --ttf PATH --size PX [--stroke PX] [--bold PX] [--chars TEXT] --out DIR
#include "bake/BakeError.h"
#include "bake/BmFont.h"
#include "bake/Commands.h"
#include "bake/FontFace.h"

#include <filesystem>

namespace bake {

namespace {

// The characters of UTF-8 text; throws BakeError for malformed text.
std::vector<char32_t> codePointsOf(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
        // stray continuation byte or a lead of 0xF8 and above gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) throw BakeError("--chars is not UTF-8 text");
        // The mask keeps the lead's payload bits. For "Ы", bytes D0 AB, D0 leaves 0x10; shifted by
        // six and joined with 0x2B it makes U+042B.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            // Text that ends in the middle of a character is refused before the index passes its
            // end.
            if (i + k >= text.size()) throw BakeError("--chars is not UTF-8 text");
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) throw BakeError("--chars is not UTF-8 text");
            cp = (cp << 6) | (next & 0x3F);
        }
        points.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

}  // namespace

void runFont(const Args& args) {
    FontRequest request;
    request.name = args.required("name");
    const std::string ttf = args.required("ttf");
    // Fractions are dropped, so 20.7 becomes 20. A missing --size becomes 0, which the range check
    // below refuses.
    request.size = static_cast<int>(args.number("size", 0));
    request.stroke = args.number("stroke", 0);
    request.embolden = args.number("bold", 0);
    if (args.has("chars")) {
        request.only = codePointsOf(args.required("chars"));
        if (request.only.empty()) throw BakeError("font " + request.name + ": --chars must name some characters");
    }
    const std::string out = args.required("out");
    if (request.size < 4 || request.size > 512) throw BakeError("font " + request.name + ": --size must be 4 to 512");
    // The limits divide as doubles: size 10 allows a stroke of up to 2.5 and a bold of up to 1.25.
    if (request.stroke < 0 || request.stroke > request.size / 4.0)
        throw BakeError("font " + request.name + ": --stroke must be 0 to a quarter of the size");
    if (request.embolden < 0 || request.embolden > request.size / 8.0)
        throw BakeError("font " + request.name + ": --bold must be 0 to an eighth of the size");
    if (!std::filesystem::exists(ttf)) throw BakeError(ttf + ": no such font file");

    FontFace face(ttf, request.size);
    // The face does the thickening, while bakeBmFont reads request.embolden just for the spacing
    // of "!", so both must carry the same value.
    face.setEmbolden(request.embolden);
    std::filesystem::create_directories(out);
    writeBmFont(bakeBmFont(face, request, ttf), out);
}

}  // namespace bake
