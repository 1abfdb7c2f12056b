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
    for (std::size_t k = 0; k < kFinderOrder.size(); ++k) {
        int r = row + kFinderOrder[k].row, c = col + kFinderOrder[k].col;
        if (!onBoard(r, c) || board.obstacles(r, c) != Obstacle::Default) continue;
        const Item& other = board.pieces(r, c);
        if (other.isDead() || other.itemColor() != own) continue;
        // Both cells are on the board and free of obstacles here: only the wall between decides.
        bool in = wallLetsPass(board, r, c, kFinderWays[k].in);
        bool out = wallLetsPass(board, row, col, kFinderWays[k].out);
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
