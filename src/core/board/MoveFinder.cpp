#include "core/board/MoveFinder.h"

#include "core/board/BoardModel.h"
#include "core/board/Rules.h"

#include <array>
#include <bit>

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

constexpr CellMask kFirstColumn = 0x0101010101010101ull;
constexpr CellMask kLastColumn = kFirstColumn << (GRID_COLS - 1);

// The cells with two or more neighbours in `cells`. Shifting a mask moves each cell's bit
// onto a neighbour: by 1 to the cell on its right (not wrapping into the next row), by 8 to
// the cell below. A cell is counted once for the first of its neighbours found and again
// for any further one.
constexpr CellMask withTwoNeighboursIn(CellMask cells) {
    const CellMask leftIn = (cells << 1) & ~kFirstColumn; // cells whose left neighbour is in
    const CellMask rightIn = (cells >> 1) & ~kLastColumn; // cells whose right neighbour is in
    const std::array<CellMask, 8> neighbourIn{
        leftIn,      rightIn,                                            // same row
        cells << 8,  leftIn << 8,  rightIn << 8,                         // the row above
        cells >> 8,  leftIn >> 8,  rightIn >> 8,                         // the row below
    };
    CellMask one = 0, two = 0;
    // Unrolled: run for every colour of every scan, its loop count and test cost more than
    // its three operations.
#pragma GCC unroll 8
    for (CellMask next : neighbourIn) {
        two |= one & next;
        one |= next;
    }
    return two;
}

// The cells of each colour that a chain may pass through: code "default" and a live item.
// Taken from the masks the board keeps (its counted items are the live, coloured ones), so
// the neighbour tests compare bits instead of reading codes and items again and again.
struct ChainCells {
    std::array<CellMask, COLOR_COUNT + 1> ofColor{}; // index = colour id; [0] unused

    explicit ChainCells(const BoardModel& board) {
        for (ColorId c = 1; c <= COLOR_COUNT; ++c) ofColor[c] = board.colorCells()[c] & board.openCells();
    }

    // The cells of `color` with two or more neighbours of their colour, walls aside: no
    // other cell can be the middle of a move, so only these get the full test.
    CellMask candidates(ColorId color) const { return ofColor[color] & withTwoNeighboursIn(ofColor[color]); }
};

// Whether the cell is the middle of a move (see findMove); `sameColor` holds the chain
// cells of its colour.
bool moveThrough(const BoardModel& board, CellMask sameColor, int row, int col, std::vector<Cell>* cells) {
    int inbound = 0, outbound = 0, both = 0; // neighbours entering, left to, or both
    if (cells) {
        cells->clear();
        cells->push_back({row, col});
    }
    for (std::size_t k = 0; k < kFinderOrder.size(); ++k) {
        const int r = row + kFinderOrder[k].row, c = col + kFinderOrder[k].col;
        if (!onBoard(r, c) || !(sameColor & cellBit(r, c))) continue;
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

// The first candidate of `color` in scan order that is the middle of a move, or -1.
int firstMove(const BoardModel& board, const ChainCells& chain, ColorId color, std::vector<Cell>* cells) {
    for (CellMask left = chain.candidates(color); left != 0; left &= left - 1) {
        const Cell c = cellAt(std::countr_zero(left));
        if (moveThrough(board, chain.ofColor[color], c.row, c.col, cells)) return cellIndex(c.row, c.col);
    }
    return -1;
}

} // namespace

bool findMove(const BoardModel& board, ColorId color, std::vector<Cell>* cells) {
    const ChainCells chain(board);
    if (color != NO_COLOR) return color <= COLOR_COUNT && firstMove(board, chain, color, cells) >= 0;
    // Of any colour: the candidates of every colour, taken in scan order.
    CellMask candidates = 0;
    for (ColorId c = 1; c <= COLOR_COUNT; ++c) candidates |= chain.candidates(c);
    for (; candidates != 0; candidates &= candidates - 1) {
        const Cell cell = cellAt(std::countr_zero(candidates));
        const Item& item = board.pieces(cell.row, cell.col);
        if (moveThrough(board, chain.ofColor[item.itemColor()], cell.row, cell.col, cells)) return true;
    }
    return false;
}

ColorSet colorsWithMove(const BoardModel& board, ColorSet wanted) {
    const ChainCells chain(board);
    ColorSet found = 0;
    for (ColorId c = 1; c <= COLOR_COUNT; ++c)
        if ((wanted & colorBit(c)) && firstMove(board, chain, c, nullptr) >= 0) found = ColorSet(found | colorBit(c));
    return found;
}

} // namespace core
