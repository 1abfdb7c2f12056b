#pragma once

#include "core/board/Cell.h"
#include "core/board/Colors.h"
#include "core/board/Direction.h"
#include "core/board/Shuffle.h"

#include <optional>
#include <vector>

namespace core {

class AdvancedRandom;
class BoardModel;
class ChainState;

// What the move finder decided, for the move engine.
enum class MoveCheck {
    MoveFound, // touch on; `able_moves` holds the hint cells
    Shuffled,  // no move: show "NO MOVES", play the shuffle, then check again
    Stuck,     // no three cells of the board can ever form a chain
};

// The board rules between cells and the move finder.
class Analyzer {
public:
    static constexpr int MAX_SHUFFLES = 5;

    std::vector<Cell> able_moves; // the start cell first, then its usable neighbours
    int stir_count = 0;           // shuffles since the last committed chain
    bool permit_touching = false;
    static constexpr int semi_row = 17;

    Analyzer() { able_moves.reserve(9); }

    void init();

    // The direction name of a step from a to b, r = a.row - b.row and c = a.col - b.col.
    static std::optional<Direction> get_directions(int r, int c) { return core::get_directions(r, c); }
    // The lattice slot of (row, col) toward a direction; slot 0 for no direction.
    static int get_walls_position(int row, int col, std::optional<Direction> direction);
    bool check_piece_for_access(const BoardModel& board, int row, int col, int lastChainRow,
                                int lastChainCol) const;
    // May (r, c) be added after the chain's last cell? Colour and walls are the caller's.
    bool checkChains(const ChainState& chain, int r, int c) const;

    // Finds a move, or shuffles. Up to five shuffles in a row draw random pairs; when the
    // fifth has left no move, free pieces are recoloured so that a move exists (the result
    // is still Shuffled, so the same message and animation run before the next check).
    MoveCheck move_checking(BoardModel& board, AdvancedRandom& random, ShuffleResult& shuffle);
    // Does the board hold a move of this colour? Changes nothing.
    bool findChainByColor(const BoardModel& board, ColorId color) const;
    // A chain of three or more was committed: the shuffle budget starts again.
    void chainCommitted() { stir_count = 0; }
};

} // namespace core
