#pragma once

#include <array>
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
// none for the same cell or cells that are not neighbours. A table lookup: the access
// rule asks this for every step the refill, the chain input and the bot try.
// The direction by (r + 1) * 3 + (c + 1); r and c are the origin minus the target, so the
// step goes the opposite way. The centre entry (the same cell) is never read.
inline constexpr std::array<Direction, 9> kDirectionByDifference{
    Direction::DownRight, Direction::Down, Direction::DownLeft, Direction::Right, Direction::Up,
    Direction::Left,      Direction::UpRight, Direction::Up,   Direction::UpLeft};

constexpr std::optional<Direction> get_directions(int r, int c) {
    if (r < -1 || r > 1 || c < -1 || c > 1 || (r == 0 && c == 0)) return std::nullopt;
    return kDirectionByDifference[std::size_t((r + 1) * 3 + (c + 1))];
}

// The direction of the step from `from` into `to`, when they are neighbours.
constexpr std::optional<Direction> stepDirection(int fromRow, int fromCol, int toRow, int toCol) {
    return get_directions(fromRow - toRow, fromCol - toCol);
}

constexpr std::uint8_t directionBit(Direction d) { return std::uint8_t(1u << unsigned(d)); }

} // namespace core
