#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// The background state of a cell: ordinary, a hole in the board, or a track cell.
enum class TileState : std::uint8_t { Default, Dead, River, Escalator };

std::string_view tileStateName(TileState state);

// Sides of a cell, for the border lines a tile draws.
enum TileSide : std::uint8_t { SIDE_TOP = 1, SIDE_BOTTOM = 2, SIDE_RIGHT = 4, SIDE_LEFT = 8 };

struct Tile {
    TileState itemState = TileState::Default;
    std::string_view skin;           // "tile" or "tile_second"; hidden on a hole
    bool skinVisible = true;
    std::uint8_t borderLines = 0;    // TileSide bits: sides facing the edge or a hole
};

} // namespace core
