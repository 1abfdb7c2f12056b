#include "GreedyPolicy.h"

#include "core/board/BoardModel.h"
#include "core/board/Rules.h"
#include "core/move/Stats.h"

#include <algorithm>
#include <array>
#include <bit>

namespace levelbot {

using namespace core;

namespace {

constexpr std::array<Cell, 8> kSteps{{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};
// The direction of each step, for the wall between, and the index of the step back.
constexpr std::array<Direction, 8> kStepDirections{Direction::Up,   Direction::UpRight,  Direction::Right,
                                                   Direction::DownRight, Direction::Down, Direction::DownLeft,
                                                   Direction::Left, Direction::UpLeft};
constexpr std::array<std::size_t, 8> kBack{4, 5, 6, 7, 0, 1, 2, 3};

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
    // The colour each cell offers as a step's source and as its target; NO_COLOR for none.
    ColorId source[CELL_COUNT], target[CELL_COUNT];
    for (int i = 0; i < CELL_COUNT; ++i) {
        const Cell c = cellAt(i);
        source[i] = chainable(board, c.row, c.col) ? board.pieces(c.row, c.col).itemColor() : NO_COLOR;
        target[i] = avoidSpoiled_ && spoiled(board, c.row, c.col) ? NO_COLOR : source[i];
    }
    std::fill(std::begin(joined_), std::end(joined_), std::uint8_t(0));
    for (int i = 0; i < CELL_COUNT; ++i) {
        steps_[i] = 0;
        if (source[i] == NO_COLOR) continue;
        const Cell from = cellAt(i);
        for (std::size_t k = 0; k < kSteps.size(); ++k) {
            const int r = from.row + kSteps[k].row, c = from.col + kSteps[k].col;
            if (!onBoard(r, c) || target[cellIndex(r, c)] != source[i]) continue;
            // Both cells are chainable: only the wall between decides.
            if (!wallLetsPass(board, from.row, from.col, kStepDirections[k])) continue;
            steps_[i] = std::uint8_t(steps_[i] | (1u << k));
            joined_[i] = std::uint8_t(joined_[i] | (1u << k));
            joined_[cellIndex(r, c)] = std::uint8_t(joined_[cellIndex(r, c)] | (1u << kBack[k]));
        }
    }
}

void GreedyPolicy::buildGroups() {
    // A group is a connected part of the graph of open steps taken both ways (`joined_`).
    bool seen[CELL_COUNT] = {};
    int members[CELL_COUNT];
    for (int first = 0; first < CELL_COUNT; ++first) {
        if (seen[first]) continue;
        seen[first] = true;
        int count = 0;
        members[count++] = first;
        for (int next = 0; next < count; ++next) {
            const Cell at = cellAt(members[next]);
            for (unsigned ways = joined_[members[next]]; ways != 0; ways &= ways - 1) {
                const std::size_t k = std::size_t(std::countr_zero(ways));
                const int to = cellIndex(at.row + kSteps[k].row, at.col + kSteps[k].col);
                if (seen[to]) continue;
                seen[to] = true;
                members[count++] = to;
            }
        }
        for (int m = 0; m < count; ++m) groupSize_[members[m]] = count;
    }
}

void GreedyPolicy::extend() {
    if (path_.size() > best_.size()) {
        best_ = path_;
        // Nothing longer can be found: the rest of the budget would change nothing.
        if (best_.size() >= bound_) budget_ = 0;
    }
    if (int(path_.size()) >= MAX_LENGTH || budget_ <= 0) return;
    Cell last = path_.back();
    // The open steps in the order of kSteps: lowest bit first.
    for (unsigned open = steps_[cellIndex(last.row, last.col)]; open != 0; open &= open - 1) {
        const std::size_t k = std::size_t(std::countr_zero(open));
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

void GreedyPolicy::search(Cell start, int bound) {
    best_.clear();
    bound_ = std::size_t(bound);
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
    buildGroups();
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell start = cellAt(i);
        if (!chainable(board, start.row, start.col)) continue;
        if (avoidSpoiled_ && spoiled(board, start.row, start.col)) continue;
        ColorId color = board.pieces(start.row, start.col).itemColor();
        bool openTask = stats.hasTask(color) && stats.left_task[color] > 0;
        // A start whose longest possible chain cannot beat the best of its kind (nor so the
        // best of any kind, which is at least as long) would change no choice: skipped.
        const int bound = std::min(groupSize_[i], MAX_LENGTH);
        if (bound < 3 || std::size_t(bound) <= (openTask ? bestTask_ : bestOther).size()) continue;
        search(start, bound);
        if (best_.size() < 3) continue;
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
