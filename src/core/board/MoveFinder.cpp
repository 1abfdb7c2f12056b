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

// The direction of a step of one cell (not both zero).
constexpr Direction directionOfStep(int dRow, int dCol) {
    if (dRow < 0) return dCol < 0 ? Direction::UpLeft : dCol == 0 ? Direction::Up : Direction::UpRight;
    if (dRow == 0) return dCol < 0 ? Direction::Left : Direction::Right;
    return dCol < 0 ? Direction::DownLeft : dCol == 0 ? Direction::Down : Direction::DownRight;
}

// For each step of the finder order, its direction out of the centre and back into it, so
// the wall between is looked up without searching for the direction on every neighbour.
struct StepWays {
    Direction out;
    Direction in;
};
constexpr std::array<StepWays, 8> kFinderWays = [] {
    std::array<StepWays, 8> ways{};
    for (std::size_t k = 0; k < kFinderOrder.size(); ++k)
        ways[k] = {directionOfStep(kFinderOrder[k].row, kFinderOrder[k].col),
                   directionOfStep(-kFinderOrder[k].row, -kFinderOrder[k].col)};
    return ways;
}();

// For each cell, bit k set when the finder's neighbour k lies on the board.
constexpr std::array<std::uint8_t, CELL_COUNT> kNeighboursOnBoard = [] {
    std::array<std::uint8_t, CELL_COUNT> on{};
    for (int i = 0; i < CELL_COUNT; ++i)
        for (std::size_t k = 0; k < kFinderOrder.size(); ++k)
            if (onBoard(cellAt(i).row + kFinderOrder[k].row, cellAt(i).col + kFinderOrder[k].col))
                on[std::size_t(i)] = std::uint8_t(on[std::size_t(i)] | (1u << k));
    return on;
}();

// The colour each cell offers a chain: its item's colour where the code is "default" and
// the item is live, NO_COLOR elsewhere. Read once per scan, so the neighbour tests of
// the 64 cells compare bytes instead of reading codes and items again and again.
using ChainColors = std::array<ColorId, CELL_COUNT>;

ChainColors chainColors(const BoardModel& board) {
    ChainColors colors;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const Cell c = cellAt(i);
        const Item& item = board.pieces(c.row, c.col);
        const bool open = board.obstacles(c.row, c.col) == Obstacle::Default && !item.isDead();
        colors[std::size_t(i)] = open ? item.itemColor() : NO_COLOR;
    }
    return colors;
}

// Whether the cell, which holds a colour, is the middle of a move (see findMove).
bool moveThrough(const BoardModel& board, const ChainColors& colors, int row, int col,
                 std::vector<Cell>* cells) {
    const int index = cellIndex(row, col);
    const ColorId own = colors[std::size_t(index)];
    const std::uint8_t onBoardMask = kNeighboursOnBoard[std::size_t(index)];
    int inbound = 0, outbound = 0, both = 0; // neighbours entering, left to, or both
    if (cells) {
        cells->clear();
        cells->push_back({row, col});
    }
    for (std::size_t k = 0; k < kFinderOrder.size(); ++k) {
        if (!(onBoardMask & (1u << k))) continue;
        const int r = row + kFinderOrder[k].row, c = col + kFinderOrder[k].col;
        if (colors[std::size_t(cellIndex(r, c))] != own) continue;
        // Both cells are on the board and free of obstacles here: only the wall between decides.
        const bool in = wallLetsPass(board, r, c, kFinderWays[k].in);
        const bool out = wallLetsPass(board, row, col, kFinderWays[k].out);
        if (!in && !out) continue;
        inbound += in;
        outbound += out;
        both += in && out;
        if (cells) cells->push_back({r, c});
    }
    // Distinct n1 (in) and n2 (out) exist unless every candidate is the same one cell.
    const bool found = inbound > 0 && outbound > 0 && !(inbound == 1 && outbound == 1 && both == 1);
    if (!found && cells) cells->clear();
    return found;
}

} // namespace

bool findMove(const BoardModel& board, ColorId color, std::vector<Cell>* cells) {
    const ChainColors colors = chainColors(board);
    for (int i = 0; i < CELL_COUNT; ++i) {
        const ColorId own = colors[std::size_t(i)];
        if (own == NO_COLOR || (color != NO_COLOR && own != color)) continue;
        if (moveThrough(board, colors, cellAt(i).row, cellAt(i).col, cells)) return true;
    }
    return false;
}

ColorSet colorsWithMove(const BoardModel& board, ColorSet wanted) {
    wanted = ColorSet(wanted & ~colorBit(NO_COLOR));
    const ChainColors colors = chainColors(board);
    ColorSet found = 0;
    for (int i = 0; i < CELL_COUNT && found != wanted; ++i) {
        const ColorId own = colors[std::size_t(i)];
        // A colour not asked for, or one that has its move already, needs no test here.
        if ((wanted & ~found & colorBit(own)) == 0) continue;
        if (moveThrough(board, colors, cellAt(i).row, cellAt(i).col, nullptr)) found = ColorSet(found | colorBit(own));
    }
    return found;
}

} // namespace core
