/*
 * Holds the name and the row and column step of each direction in one table, read by index in the
 * forward lookups and searched by name in the reverse one.
 */
#include "core/board/Direction.h"

#include "core/Names.h"

#include <array>

namespace core {
namespace {

struct DirectionInfo {
    std::string_view name;
    int dRow;
    int dCol;
};

// Rows must follow the order of the Direction enumerators, whose value is the index: Down is 6, so
// row 6 holds the step (1, 0).
constexpr std::array<DirectionInfo, DIRECTION_COUNT> kDirections{{
    {Names::UP_LEFT, -1, -1},
    {Names::UP, -1, 0},
    {Names::UP_RIGHT, -1, 1},
    {Names::LEFT, 0, -1},
    {Names::RIGHT, 0, 1},
    {Names::DOWN_LEFT, 1, -1},
    {Names::DOWN, 1, 0},
    {Names::DOWN_RIGHT, 1, 1},
}};

} // namespace

std::string_view directionName(Direction d) { return kDirections[std::size_t(d)].name; }

std::optional<Direction> directionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kDirections.size(); ++i)
        if (kDirections[i].name == name) return Direction(i);
    return std::nullopt;
}

int rowStep(Direction d) { return kDirections[std::size_t(d)].dRow; }
int colStep(Direction d) { return kDirections[std::size_t(d)].dCol; }

} // namespace core
