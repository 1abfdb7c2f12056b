#include "core/board/MoveFinder.h"

#include "core/board/BoardModel.h"
#include "core/board/Rules.h"

#include <array>

namespace core {
namespace {

// The neighbour order of the move finder.
constexpr std::array<Cell, 8> kFinderOrder{{
    {-1, 0}, {-1, 1}, {-1, -1}, {1, 0}, {1, 1}, {1, -1}, {0, 1}, {0, -1},
}};

} // namespace

bool moveThrough(const BoardModel& board, int row, int col, ColorId color, std::vector<Cell>* cells) {
    if (board.obstacles(row, col) != Obstacle::Default) return false;
    ColorId own = board.pieces(row, col).itemColor();
    if (own == NO_COLOR || board.pieces(row, col).isDead()) return false;
    if (color != NO_COLOR && own != color) return false;

    int inbound = 0, outbound = 0, both = 0; // neighbours entering, left to, or both
    if (cells) {
        cells->clear();
        cells->push_back({row, col});
    }
    for (Cell step : kFinderOrder) {
        int r = row + step.row, c = col + step.col;
        if (!onBoard(r, c) || board.obstacles(r, c) != Obstacle::Default) continue;
        const Item& other = board.pieces(r, c);
        if (other.isDead() || other.itemColor() != own) continue;
        bool in = check_piece_for_access(board, row, col, r, c);
        bool out = check_piece_for_access(board, r, c, row, col);
        if (!in && !out) continue;
        inbound += in;
        outbound += out;
        both += in && out;
        if (cells) cells->push_back({r, c});
    }
    // Distinct n1 (in) and n2 (out) exist unless every candidate is the same one cell.
    bool found = inbound > 0 && outbound > 0 && !(inbound == 1 && outbound == 1 && both == 1);
    if (!found && cells) cells->clear();
    return found;
}

bool findMove(const BoardModel& board, ColorId color, std::vector<Cell>* cells) {
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col)
            if (moveThrough(board, row, col, color, cells)) return true;
    return false;
}

} // namespace core
