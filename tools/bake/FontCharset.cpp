/*
 * Lists the code points a font must have and those it takes when available.
 */
#include "bake/FontCharset.h"

namespace bake {

std::vector<char32_t> requiredCodePoints() {
    std::vector<char32_t> points;
    for (char32_t c = 0x20; c <= 0x7E; ++c) points.push_back(c);
    for (char32_t c = 0x400; c <= 0x45F; ++c) points.push_back(c);
    return points;
}

std::vector<char32_t> optionalCodePoints() {
    std::vector<char32_t> points;
    // These stay disjoint from the required ranges, because charsetOf appends them without looking
    // for duplicates.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) points.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x2116, 0x20AC, 0x221E})
        points.push_back(c);
    return points;
}

}  // namespace bake
