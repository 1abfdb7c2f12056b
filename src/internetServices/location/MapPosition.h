#pragma once

// Positions on a world map as the locations table writes them: "236x7340" (x, the letter "x",
// y), and for decorations and particle effects a name in front, "car1_366x1592". Each number is
// read from the digits at the start of its part, so "366x1592px" still gives 366 and 1592; a part
// with no leading digit is no position.

#include <optional>
#include <string>
#include <string_view>

namespace internetServices {

struct MapPosition {
    int x = 0;
    int y = 0;
    bool operator==(const MapPosition&) const = default;
};

struct NamedPosition {
    std::string name;
    MapPosition position;
    bool operator==(const NamedPosition&) const = default;
};

// "236x7340" -> (236, 7340); nothing for "" or text without a number on either side of the "x".
std::optional<MapPosition> parsePosition(std::string_view text);

// "car1_366x1592" -> ("car1", (366, 1592)): the name is the part before the first "_", the
// position follows it. Nothing when there is no "_" or the position does not parse.
std::optional<NamedPosition> parseNamedPosition(std::string_view text);

} // namespace internetServices
