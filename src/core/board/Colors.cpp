/*
 * Converts between colour ids, names and RGB values through one table, and adds small numeric and
 * JSON helpers. Lookups that find nothing give an empty name or 0, so nameToColor can pass the
 * result of nameToInt on unchecked.
 */
#include "core/board/Colors.h"

#include "core/Names.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace core {
namespace {

struct ColorRow {
    std::string_view name;
    std::uint32_t rgb;
};

// Row order is the id order: id 1 reads row 0, so moving a row renumbers its colour.
constexpr std::array<ColorRow, COLOR_COUNT> kColorTable{{
    {Names::BLUE, 0x27AAFB},
    {Names::GREEN, 0x04FC55},
    {Names::RED, 0xFC2D2B},
    {Names::YELLOW, 0xFEFB03},
    {Names::PURPLE, 0xD65AFC},
}};

} // namespace

std::string_view Utils::intToName(int id) {
    if (id < 1 || id > COLOR_COUNT) return {};
    return kColorTable[std::size_t(id - 1)].name;
}

int Utils::nameToInt(std::string_view name) {
    for (std::size_t i = 0; i < kColorTable.size(); ++i)
        if (kColorTable[i].name == name) return int(i) + 1;
    return 0;
}

std::uint32_t Utils::intToColor(int id) {
    if (id < 1 || id > COLOR_COUNT) return 0;
    return kColorTable[std::size_t(id - 1)].rgb;
}

std::uint32_t Utils::nameToColor(std::string_view name) { return intToColor(nameToInt(name)); }

std::uint32_t Utils::pointToCell(double point) {
    double cell = std::trunc(point / 135.0);
    // Rejects NaN, infinity and huge values first, because casting a double that long long cannot
    // hold is undefined.
    if (!std::isfinite(cell) || std::fabs(cell) > 1e15) return 0xFFFFFFFFu;
    // Negative cells wrap like a cast to an unsigned 32-bit number.
    auto asSigned = static_cast<long long>(cell);
    return static_cast<std::uint32_t>(asSigned);
}

double Utils::roundTo(double num, double roundNum) {
    return std::trunc(num * roundNum) / roundNum;
}

nlohmann::json Utils::clone(const nlohmann::json& source) { return source; }

} // namespace core
