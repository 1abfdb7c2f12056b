// The move engine's chain input: the chain rules over touched cells, release, cancel.
#include "core/move/MoveEngine.h"

#include "core/board/Rules.h"
#include "core/move/HelperItems.h"

namespace core {

// ---- Chain input ---------------------------------------------------------------------

bool MoveEngine::chainCellAllowed(int row, int col) const {
    // The bounds test comes first because the lookups after it index the board by these
    // coordinates.
    if (!onBoard(row, col) || board_.obstacles(row, col) != Obstacle::Default) return false;
    const Item& item = board_.pieces(row, col);
    if (item.isDead() || item.itemColor() == NO_COLOR) return false;
    // A code of 0 means no chain yet, so any colour may start one.
    return chain_.code == 0 || item.itemColor() == chain_.colorForCheck;
}

void MoveEngine::searchForHelperItem(int row, int col) {
    // Without a helper there is no power to spend, so the paint joins as an ordinary link.
    if (board_.pieces(row, col).itemType() == ItemKind::Paint && hasHelper_)
        raccoonMechanic(board_, row, col, helper_.power);
}

ChainStepResult MoveEngine::touchCell(int row, int col) {
    if (!touchOn() || !chainCellAllowed(row, col)) return ChainStepResult::Ignored;
    if (!chain_.inChain(row, col)) {
        field_touch_ = false;
        if (chain_.code == 0) {
            chain_.start(board_, row, col);
            // The charge needs the chain's colour, so it has to follow chain_.start.
            if (hasHelper_) helper_.charge(chain_.colorForCheck, 1);
            searchForHelperItem(row, col);
            presenter_.chainChanged(ChainChange::Started, {row, col});
            return ChainStepResult::Started;
        }
        // A new link must pass the chain check and also be reachable from the last cell, not from
        // just any cell of the chain.
        if (!analyzer_.checkChains(chain_, row, col) ||
            !check_piece_for_access(board_, row, col, chain_.lastChainRow, chain_.lastChainCol))
            return ChainStepResult::Ignored;
        chain_.add(board_, row, col);
        if (hasHelper_) helper_.charge(chain_.colorForCheck, 1);
        searchForHelperItem(row, col);
        presenter_.chainChanged(ChainChange::Added, {row, col});
        return ChainStepResult::Added;
    }
    // Touching a chained cell undoes a link only if it is the return cell; the first cell alone
    // cannot be stepped back from.
    if (row != chain_.return_row || col != chain_.return_col || chain_.path_for_return.size() <= 1)
        return ChainStepResult::Ignored;
    StepBack back = chain_.step_back(board_, 2);
    // A negative charge raises the countdown again, returning the one piece that left.
    if (hasHelper_) helper_.charge(chain_.colorForCheck, -1);
    presenter_.chainChanged(ChainChange::SteppedBack, back.removed);
    return ChainStepResult::SteppedBack;
}

bool MoveEngine::release() {
    if (!touchOn() || chain_.code == 0) return false;
    if (chain_.pieces_counter > 2) {
        commit();
        return true;
    }
    cancel();
    return false;
}

void MoveEngine::cancelChain() {
    if (chain_.code == 0 || state_ == EngineState::Closed) return;
    cancel();
}

void MoveEngine::cancel() {
    // Returns the whole chain's charge at once: a countdown taken from 4 to 1 by three pieces goes
    // back to 4. It must come before clearAfterMove, which clears the chain and its count.
    if (hasHelper_) helper_.charge(chain_.colorForCheck, -chain_.pieces_counter);
    // Paint items give back what they repainted.
    for (Cell c : chain_.path_for_return)
        if (board_.pieces(c.row, c.col).itemType() == ItemKind::Paint) board_.undoPaint(c.row, c.col);
    // Copied now, because the path is gone once clearAfterMove has run.
    Cell first = chain_.path_for_return.empty() ? Cell{} : chain_.path_for_return.front();
    clearAfterMove(false);
    field_touch_ = true;
    presenter_.chainChanged(ChainChange::Cancelled, first);
}

bool MoveEngine::resolve(std::span<const Cell> chain) {
    if (!touchOn() || chain_.code != 0) return false;
    for (Cell c : chain) {
        ChainStepResult step = touchCell(c.row, c.col);
        // A step back counts as a failure here, so a list that returns to an earlier cell is
        // rejected and the links made so far are cancelled.
        if (step != ChainStepResult::Started && step != ChainStepResult::Added) {
            cancelChain();
            return false;
        }
    }
    // A valid chain of one or two cells is cancelled by release and gives false as well.
    return release();
}

void MoveEngine::onFrame() {
    if (!touchOn() || !field_touch_) return;
    // Testing for equality shows the hint once; the counter runs on past 250 until clearAfterMove
    // resets it.
    if (++hint_counter_ == 250) presenter_.showHint(analyzer_.able_moves);
}

} // namespace core
