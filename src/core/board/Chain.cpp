/*
 * Keeps the state of the drawn chain in step as cells join and leave at its end. Both start and
 * add go through noteCell, which updates path, membership, count and last cell together, while
 * step_back drops the end cell and rebuilds the flags from the rest. A new chain needs clear
 * first, since start appends to whatever path is there.
 */
#include "core/board/Chain.h"

#include "core/board/BoardModel.h"

namespace core {

void ChainState::noteCell(const BoardModel& board, int row, int col) {
    ++pieces_counter;
    itemsInChain[std::size_t(cellIndex(row, col))] = true;
    lastChainRow = row;
    lastChainCol = col;
    path_for_return.push_back({row, col});
    ItemKind kind = board.pieces(row, col).itemType();
    if (kind == ItemKind::Balloon || kind == ItemKind::Paint) helpersItem = kind;
    if (board.blockers(row, col).type == BlockerKind::Spoiled) spoiled_chain = true;
}

void ChainState::start(const BoardModel& board, int row, int col) {
    code = 1;
    colorForCheck = board.pieces(row, col).itemColor();
    return_row = row;
    return_col = col;
    noteCell(board, row, col);
}

void ChainState::add(const BoardModel& board, int row, int col) {
    // Must run before noteCell, which overwrites the last cell with the new one.
    return_row = lastChainRow;
    return_col = lastChainCol;
    noteCell(board, row, col);
}

StepBack ChainState::step_back(BoardModel& board, int step) {
    StepBack result;
    if (path_for_return.empty()) return result;
    Cell last = path_for_return.back();
    result.removed = last;
    path_for_return.pop_back();
    --pieces_counter;
    itemsInChain[std::size_t(cellIndex(last.row, last.col))] = false;
    if (board.pieces(last.row, last.col).itemType() == ItemKind::Paint) {
        board.undoPaint(last.row, last.col);
        result.undidPaint = true;
    }
    recomputeFlags(board);
    if (path_for_return.empty()) return result;
    // With A, B, C, D in the path and step 2, D has just gone, so index 3 - 2 = 1 makes B the
    // return cell and C the last. If only A is left, step drops to 1 and A is both.
    if (int(path_for_return.size()) < step) step = 1;
    Cell back = path_for_return[path_for_return.size() - std::size_t(step)];
    return_row = back.row;
    return_col = back.col;
    lastChainRow = path_for_return.back().row;
    lastChainCol = path_for_return.back().col;
    return result;
}

void ChainState::recomputeFlags(const BoardModel& board) {
    helpersItem = ItemKind::Piece;
    spoiled_chain = false;
    for (Cell c : path_for_return) {
        ItemKind kind = board.pieces(c.row, c.col).itemType();
        if (kind == ItemKind::Balloon || kind == ItemKind::Paint) helpersItem = kind;
        if (board.blockers(c.row, c.col).type == BlockerKind::Spoiled) spoiled_chain = true;
    }
}

void ChainState::clear() {
    pieces_counter = 0;
    code = 0;
    path_for_return.clear();
    itemsInChain = {};
    helpersItem = ItemKind::Piece;
    spoiled_chain = false;
}

} // namespace core
