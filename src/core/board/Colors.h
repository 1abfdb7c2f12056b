#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace core {

// Colour id: 1 blue, 2 green, 3 red, 4 yellow, 5 purple; 0 stands for no colour.
using ColorId = std::uint8_t;
inline constexpr ColorId NO_COLOR = 0;
inline constexpr int COLOR_COUNT = 5;

// The colour conversions, the pixel-to-cell rule, a truncating rounding and a deep copy.
struct Utils {
    // Colour name of an id 1 to 5; empty for any other id.
    static std::string_view intToName(int id);
    // Colour id of a colour name; 0 for any other text.
    static int nameToInt(std::string_view name);
    // RGB of a colour id; 0 for any other id.
    static std::uint32_t intToColor(int id);
    // RGB of a colour name; 0 for any other text.
    static std::uint32_t nameToColor(std::string_view name);
    // Cell index of a board coordinate: point / 135 cut toward zero, as an unsigned
    // 32-bit number (so a point at -135 or less wraps to a huge value the caller rejects).
    static std::uint32_t pointToCell(double point);
    // num cut (not rounded) to a multiple of 1 / roundNum.
    static double roundTo(double num, double roundNum);
    // A deep copy of a plain data value.
    static nlohmann::json clone(const nlohmann::json& source);
};

// Frame of an item's colour clip: the colour id minus 1.
constexpr int colorFrame(ColorId id) { return int(id) - 1; }

} // namespace core
