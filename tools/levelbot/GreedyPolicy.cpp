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

void GreedyPolicy::extend(const BoardModel& board, ColorId color) {
    if (path_.size() > best_.size()) best_ = path_;
    if (int(path_.size()) >= MAX_LENGTH || budget_ <= 0) return;
    Cell last = path_.back();
    for (Cell step : kSteps) {
        int r = last.row + step.row, c = last.col + step.col;
        if (!chainable(board, r, c) || inPath_[cellIndex(r, c)]) continue;
        if (avoidSpoiled_ && spoiled(board, r, c)) continue;
        if (board.pieces(r, c).itemColor() != color) continue;
        if (!check_piece_for_access(board, r, c, last.row, last.col)) continue;
        if (--budget_ < 0) return;
        inPath_[cellIndex(r, c)] = true;
        path_.push_back({r, c});
        extend(board, color);
        path_.pop_back();
        inPath_[cellIndex(r, c)] = false;
    }
}

void GreedyPolicy::search(const BoardModel& board, Cell start) {
    best_.clear();
    path_.assign(1, start);
    inPath_[cellIndex(start.row, start.col)] = true;
    budget_ = EXPANSIONS_PER_START;
    extend(board, board.pieces(start.row, start.col).itemColor());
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
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell start = cellAt(i);
        if (!chainable(board, start.row, start.col)) continue;
        if (avoidSpoiled_ && spoiled(board, start.row, start.col)) continue;
        search(board, start);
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
