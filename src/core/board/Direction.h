#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// The eight neighbours of a cell. Also names the side or corner a wall stands on,
// a track connector's direction and a balloon's travel direction.
enum class Direction : std::uint8_t { UpLeft, Up, UpRight, Left, Right, DownLeft, Down, DownRight };

inline constexpr int DIRECTION_COUNT = 8;

std::string_view directionName(Direction d);
std::optional<Direction> directionFromName(std::string_view name);

// Row and column step of a direction (-1, 0 or 1).
int rowStep(Direction d);
int colStep(Direction d);

// Name of the step from cell a to cell b given r = a.row - b.row and c = a.col - b.col;
// none for the same cell or cells that are not neighbours.
std::optional<Direction> get_directions(int r, int c);

// The direction of the step from `from` into `to`, when they are neighbours.
std::optional<Direction> stepDirection(int fromRow, int fromCol, int toRow, int toCol);

constexpr std::uint8_t directionBit(Direction d) { return std::uint8_t(1u << unsigned(d)); }

} // namespace core
