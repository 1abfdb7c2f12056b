#pragma once

#include "core/board/Cell.h"

#include <vector>

namespace core {

class AdvancedRandom;
class BoardModel;

// Cells for the shuffle animation: each item now in one of them tweens to its corner.
struct ShuffleResult {
    std::vector<Cell> stir_anim;
    std::vector<Cell> recolored; // cells whose pieces changed colour to make a move exist
    void clear() {
        stir_anim.clear();
        recolored.clear();
    }
};

// Swaps the board's free items (not dead, no blocker) in random pairs: the first remaining
// candidate with a uniformly drawn other one, floor(n / 2) times. Each item takes the row,
// column and number of its new cell; the two cells' codes travel with the items.
void stir_pieces(BoardModel& board, AdvancedRandom& random, ShuffleResult& out);

// Exchanges the items of two cells for a shuffle, with their codes.
void swapShuffled(BoardModel& board, Cell a, Cell b, ShuffleResult& out);

// Recolours at most two free pieces so that a chain of three exists. Returns false when
// no three cells of the board can form a drawable chain at all.
bool forceMove(BoardModel& board, ShuffleResult& out);

} // namespace core
