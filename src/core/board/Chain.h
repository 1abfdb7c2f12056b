#pragma once

#include "core/board/Cell.h"
#include "core/board/Colors.h"
#include "core/board/Item.h"

#include <array>
#include <vector>

namespace core {

class BoardModel;

// What a step back removed, for the presenter (pulse, link removal, gloss back).
struct StepBack {
    Cell removed;
    bool undidPaint = false;
};

// The chain being drawn: its cells in drawing order, the membership flags, the chain
// colour, the return cell and the flags the move resolution reads (the helper item met
// in the chain, a spoiled cell in the chain).
class ChainState {
public:
    ChainState() { path_for_return.reserve(CELL_COUNT); }

    int pieces_counter = 0;
    int code = 0; // 0 while no chain is started
    ColorId colorForCheck = NO_COLOR; // kept after the move as the last chain's colour
    std::vector<Cell> path_for_return;
    std::array<bool, CELL_COUNT> itemsInChain{};
    int return_row = 0;
    int return_col = 0;
    int lastChainRow = 0;
    int lastChainCol = 0;
    ItemKind helpersItem = ItemKind::Piece;
    bool spoiled_chain = false;

    bool inChain(int row, int col) const { return itemsInChain[std::size_t(cellIndex(row, col))]; }

    // The first cell of a chain, then each further cell.
    void start(const BoardModel& board, int row, int col);
    void add(const BoardModel& board, int row, int col);
    // Removes the chain's last cell. A paint item leaving the chain undoes its paint.
    // The helper-item kind and the spoiled flag are recomputed from the cells left in the
    // chain, so stepping off one balloon or spoiled cell keeps the flag of another.
    StepBack step_back(BoardModel& board, int step);
    void recomputeFlags(const BoardModel& board);
    // Back to no chain; the chain colour stays as the last chain's colour.
    void clear();

private:
    void noteCell(const BoardModel& board, int row, int col);
};

} // namespace core
