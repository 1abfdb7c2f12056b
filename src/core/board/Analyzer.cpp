/*
 * Looks for a possible move and, when there is none, changes the board to get one. move_checking
 * drives this: it fills able_moves, sets permit_touching and spends the shuffle budget held in
 * stir_count. That count carries over from call to call until init() or chainCommitted() resets
 * it.
 */
#include "core/board/Analyzer.h"

#include "core/board/BoardModel.h"
#include "core/board/Chain.h"
#include "core/board/MoveFinder.h"
#include "core/board/Rules.h"
#include "core/board/Wall.h"

#include <cstdlib>

namespace core {

void Analyzer::init() {
    able_moves.clear();
    stir_count = 0;
    permit_touching = false;
}

int Analyzer::get_walls_position(int row, int col, std::optional<Direction> direction) {
    if (!direction) return 0;
    return WallLattice::get_walls_position(row, col, *direction);
}

bool Analyzer::check_piece_for_access(const BoardModel& board, int row, int col, int lastChainRow,
                                      int lastChainCol) const {
    return core::check_piece_for_access(board, row, col, lastChainRow, lastChainCol);
}

// Diagonal steps count as neighbours: from a last cell (4, 4), the cell (5, 5) is near enough and
// (4, 6) is not.
bool Analyzer::checkChains(const ChainState& chain, int r, int c) const {
    if (!onBoard(r, c) || chain.inChain(r, c)) return false;
    int dr = std::abs(r - chain.lastChainRow), dc = std::abs(c - chain.lastChainCol);
    return dr <= 1 && dc <= 1;
}

MoveCheck Analyzer::move_checking(BoardModel& board, AdvancedRandom& random, ShuffleResult& shuffle) {
    shuffle.clear();
    if (findMove(board, NO_COLOR, &able_moves)) {
        permit_touching = true;
        return MoveCheck::MoveFound;
    }
    able_moves.clear();
    permit_touching = false;
    // Counted before the shuffle, so from a fresh budget five failed checks shuffle and the sixth
    // goes to forceMove.
    if (stir_count < MAX_SHUFFLES) {
        ++stir_count;
        stir_pieces(board, random, shuffle);
        return MoveCheck::Shuffled;
    }
    // Never leave the player on a board without a move.
    return forceMove(board, shuffle) ? MoveCheck::Shuffled : MoveCheck::Stuck;
}

bool Analyzer::findChainByColor(const BoardModel& board, ColorId color) const {
    // move_checking passes NO_COLOR to search without fixing a colour, so here it has to be turned
    // away first.
    if (color == NO_COLOR) return false;
    return findMove(board, color, nullptr);
}

} // namespace core
