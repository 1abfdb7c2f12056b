#pragma once

#include <cstdint>

namespace core {

// Board geometry: 8 rows and 8 columns, row 0 at the top, column 0 at the left.
inline constexpr int GRID_ROWS = 8;
inline constexpr int GRID_COLS = 8;
inline constexpr int CELL_COUNT = GRID_ROWS * GRID_COLS;
inline constexpr int PIECE_QUAD = 135; // side of one cell in layout units

struct Cell {
    int row = 0;
    int col = 0;
    friend constexpr bool operator==(Cell, Cell) = default;
};

constexpr bool onBoard(int row, int col) {
    return row >= 0 && row < GRID_ROWS && col >= 0 && col < GRID_COLS;
}

// Row-major cell number, the item position of the cell (0 top-left, 63 bottom-right).
constexpr int cellIndex(int row, int col) { return row * GRID_COLS + col; }
constexpr Cell cellAt(int index) { return {index / GRID_COLS, index % GRID_COLS}; }

// A set of cells: bit i for the cell of row-major index i, so the lowest set bit is the
// first cell in row-major order.
using CellMask = std::uint64_t;
constexpr CellMask cellBit(int row, int col) { return CellMask(1) << cellIndex(row, col); }

// Top-left corner of a cell in the board's own coordinates.
constexpr double cellX(int col) { return double(PIECE_QUAD) * col; }
constexpr double cellY(int row) { return double(PIECE_QUAD) * row; }

} // namespace core
