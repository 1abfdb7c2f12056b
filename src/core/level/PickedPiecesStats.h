#pragma once

// The developer overlay's figure: the pieces of one colour taken per move so far, cut to two
// decimals with the rest dropped; 0 when nothing was taken or no move was made.

#include <cmath>
#include <cstdio>
#include <string>

namespace core {

inline double pickedAverage(int pieces, unsigned moves) {
    if (moves == 0 || pieces <= 0) return 0;
    const double cut = std::floor(double(pieces) * 100.0 / double(moves)) / 100.0;
    return cut > 0 ? cut : 0;
}

// As the overlay writes it: "2.5", "0.33", "0".
inline std::string pickedAverageText(int pieces, unsigned moves) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", pickedAverage(pieces, moves));
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

} // namespace core
