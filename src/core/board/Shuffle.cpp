/*
 * Rearranges a board by swapping its free items in random pairs, and can repaint pieces so that a
 * chain of three exists. Stirring does not look for a move; forceMove does that as a separate
 * search over the board as it stands. Both append the cells they touch to the same ShuffleResult
 * and never clear it, so results build up across calls until the caller clears them.
 */
#include "core/board/Shuffle.h"

#include "core/board/BoardModel.h"
#include "core/board/MoveFinder.h"
#include "core/board/Rules.h"

#include <array>

namespace core {
namespace {

bool freeItem(const BoardModel& board, Cell c) {
    return !board.pieces(c.row, c.col).isDead() && board.blockers(c.row, c.col).type == BlockerKind::Default;
}

// A free plain piece may take any colour.
bool recolorable(const BoardModel& board, Cell c) {
    return freeItem(board, c) && board.pieces(c.row, c.col).isPlainPiece() &&
           board.obstacles(c.row, c.col) == Obstacle::Default;
}

// An item already of the colour may join even with a blocker on it, since it needs no repainting;
// one of another colour must be recolorable.
bool canJoin(const BoardModel& board, Cell c, ColorId color) {
    if (!onBoard(c.row, c.col) || board.obstacles(c.row, c.col) != Obstacle::Default) return false;
    const Item& item = board.pieces(c.row, c.col);
    if (item.isDead()) return false;
    return item.itemColor() == color || recolorable(board, c);
}

// A piece that already has the colour is left alone and not reported, so recolored lists real
// changes only.
void paint(BoardModel& board, Cell c, ColorId color, ShuffleResult& out) {
    if (board.pieces(c.row, c.col).itemColor() == color) return;
    board.pieceFactory(c.row, c.col, ItemState::Default, color);
    out.recolored.push_back(c);
    out.stir_anim.push_back(c);
}

} // namespace

void swapShuffled(BoardModel& board, Cell a, Cell b, ShuffleResult& out) {
    board.swapItems(a, b);
    Obstacle codeA = board.obstacles(a.row, a.col);
    board.setObstacle(a.row, a.col, board.obstacles(b.row, b.col));
    board.setObstacle(b.row, b.col, codeA);
    out.stir_anim.push_back(b);
    out.stir_anim.push_back(a);
}

void stir_pieces(BoardModel& board, AdvancedRandom& random, ShuffleResult& out) {
    std::array<Cell, CELL_COUNT> candidates{};
    int n = 0;
    for (int i = 0; i < CELL_COUNT; ++i)
        if (freeItem(board, cellAt(i))) candidates[std::size_t(n++)] = cellAt(i);
    int first = 0;
    while (n - first >= 2) {
        // The first remaining candidate and a uniformly drawn other one.
        int remaining = n - first;
        // The lower bound of 1 keeps a candidate from being paired with itself. With five left the
        // draw is 1 to 4; after the swap three remain, and a last single one stays put.
        int pick = first + random.randomIntegerInArange(remaining - 1, 1);
        swapShuffled(board, candidates[std::size_t(first)], candidates[std::size_t(pick)], out);
        // Drop both, keeping the rest in row-major order.
        for (int k = pick; k + 1 < n; ++k) candidates[std::size_t(k)] = candidates[std::size_t(k + 1)];
        --n;
        ++first;
    }
}

bool forceMove(BoardModel& board, ShuffleResult& out) {
    static constexpr std::array<Cell, 8> kAround{{
        {-1, 0}, {-1, 1}, {-1, -1}, {1, 0}, {1, 1}, {1, -1}, {0, 1}, {0, -1},
    }};
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell s = cellAt(i);
        if (board.obstacles(s.row, s.col) != Obstacle::Default) continue;
        const Item& middle = board.pieces(s.row, s.col);
        if (middle.isDead() || middle.itemColor() == NO_COLOR) continue;
        ColorId color = middle.itemColor();
        for (Cell d1 : kAround) {
            Cell n1{s.row + d1.row, s.col + d1.col};
            // Steps are tested the way the finger travels, n1 to s and then s to n2, because a
            // one-way wall can allow just one direction.
            if (!canJoin(board, n1, color) || !check_piece_for_access(board, s.row, s.col, n1.row, n1.col))
                continue;
            for (Cell d2 : kAround) {
                Cell n2{s.row + d2.row, s.col + d2.col};
                if (n2 == n1 || !canJoin(board, n2, color) ||
                    !check_piece_for_access(board, n2.row, n2.col, s.row, s.col))
                    continue;
                // Painting waits until both neighbours are settled, so a search that fails leaves
                // the board unchanged.
                paint(board, n1, color, out);
                paint(board, n2, color, out);
                return true;
            }
        }
    }
    return false;
}

} // namespace core
