#include "GreedyPolicy.h"

#include "core/board/BoardModel.h"
#include "core/board/Rules.h"
#include "core/move/Stats.h"

#include <array>

namespace levelbot {

using namespace core;

namespace {

constexpr std::array<Cell, 8> kSteps{{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

bool chainable(const BoardModel& board, int row, int col) {
    if (!onBoard(row, col) || board.obstacles(row, col) != Obstacle::Default) return false;
    const Item& item = board.pieces(row, col);
    return !item.isDead() && item.itemColor() != NO_COLOR;
}

bool spoiled(const BoardModel& board, int row, int col) {
    return board.blockers(row, col).type == BlockerKind::Spoiled;
}

} // namespace

// A step is open when its target may follow the source in a chain: chainable, of the
// source's colour (every path cell has the start's colour), not spoiled while those are
// avoided, and no wall between. None of this changes during a choice, so it is worked out
// once per pass instead of at every expansion.
void GreedyPolicy::buildSteps(const BoardModel& board) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell from = cellAt(i);
        std::uint8_t open = 0;
        if (chainable(board, from.row, from.col)) {
            ColorId color = board.pieces(from.row, from.col).itemColor();
            for (std::size_t k = 0; k < kSteps.size(); ++k) {
                int r = from.row + kSteps[k].row, c = from.col + kSteps[k].col;
                if (!chainable(board, r, c)) continue;
                if (avoidSpoiled_ && spoiled(board, r, c)) continue;
                if (board.pieces(r, c).itemColor() != color) continue;
                if (!check_piece_for_access(board, r, c, from.row, from.col)) continue;
                open |= std::uint8_t(1u << k);
            }
        }
        steps_[i] = open;
    }
}

void GreedyPolicy::extend() {
    if (path_.size() > best_.size()) best_ = path_;
    if (int(path_.size()) >= MAX_LENGTH || budget_ <= 0) return;
    Cell last = path_.back();
    std::uint8_t open = steps_[cellIndex(last.row, last.col)];
    for (std::size_t k = 0; k < kSteps.size(); ++k) {
        if (!(open & (1u << k))) continue;
        int r = last.row + kSteps[k].row, c = last.col + kSteps[k].col;
        if (inPath_[cellIndex(r, c)]) continue;
        if (--budget_ < 0) return;
        inPath_[cellIndex(r, c)] = true;
        path_.push_back({r, c});
        extend();
        path_.pop_back();
        inPath_[cellIndex(r, c)] = false;
    }
}

void GreedyPolicy::search(Cell start) {
    best_.clear();
    path_.assign(1, start);
    inPath_[cellIndex(start.row, start.col)] = true;
    budget_ = EXPANSIONS_PER_START;
    extend();
    inPath_[cellIndex(start.row, start.col)] = false;
}

const std::vector<Cell>& GreedyPolicy::choose(const BoardModel& board, const Stats& stats) {
    // A chain through a spoiled cell counts nothing: such chains are a last resort.
    avoidSpoiled_ = true;
    choose(board, stats, true);
    if (chosen_.empty()) {
        avoidSpoiled_ = false;
        choose(board, stats, false);
    }
    return chosen_;
}

void GreedyPolicy::choose(const BoardModel& board, const Stats& stats, bool) {
    chosen_.clear();
    bestTask_.clear();
    std::vector<Cell> bestAny;
    std::vector<Cell> bestOther; // of a colour without an open task
    buildSteps(board);
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell start = cellAt(i);
        if (!chainable(board, start.row, start.col)) continue;
        if (avoidSpoiled_ && spoiled(board, start.row, start.col)) continue;
        search(start);
        if (best_.size() < 3) continue;
        ColorId color = board.pieces(start.row, start.col).itemColor();
        bool openTask = stats.hasTask(color) && stats.left_task[color] > 0;
        if (openTask && best_.size() > bestTask_.size()) bestTask_ = best_;
        if (!openTask && best_.size() > bestOther.size()) bestOther = best_;
        if (best_.size() > bestAny.size()) bestAny = best_;
    }
    if (avoidOpenTasks)
        chosen_ = bestOther.empty() ? bestAny : bestOther;
    else
        chosen_ = bestTask_.empty() ? bestAny : bestTask_;
}

} // namespace levelbot
