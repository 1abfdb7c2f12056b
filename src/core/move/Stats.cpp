/*
 * Keeps a level's score, task counts and stars, and decides how a move ends. setup fills the
 * counters and the refill policy's task list; after that, decreaseTasks counts a move's colours
 * and leaves scores_per_move for grant_stars to spend. reset_counters_per_move has to run between
 * two moves, after the stars are granted, because both per-move counters accumulate. winOrLose
 * then decides without changing anything.
 */
#include "core/move/Stats.h"

#include "core/board/ItemUpdater.h"

#include <algorithm>

namespace core {

void Stats::setup(const std::vector<TaskEntry>& tasks, int levelMoves, ItemUpdater& updater) {
    clean();
    for (const TaskEntry& task : tasks) {
        if (task.name == NO_COLOR || task.name > COLOR_COUNT) continue;
        sum[task.name] = task.num;
        left_task[task.name] = task.num;
        taskOrder.push_back(task.name);
        updater.tasks.push_back(task.name);
    }
    // A negative move count would wrap to a huge unsigned value, so moves is clamped, while
    // moves_left keeps the number as given.
    moves = unsigned(std::max(levelMoves, 0));
    moves_left = levelMoves;
    int total = 0;
    for (int c = 1; c <= COLOR_COUNT; ++c) total += sum[std::size_t(c)];
    task_sum_per_level = unsigned(total);
    left_task_sum = total;
    cost = COST;
}

void Stats::decreaseTasks(std::span<const ColorId> taken, bool spoiled, ItemUpdater& updater,
                          std::vector<TaskHit>& hits) {
    hits.clear();
    if (spoiled) return;
    const auto points = unsigned(cost);
    for (ColorId color : taken) {
        if (color == NO_COLOR || color > COLOR_COUNT) continue;
        ++pieces_per_move[color];
        // The per-level count is kept here and only here.
        ++pieces_per_level[color];
        // Pieces without a task score here; task colours score in the loop below, so no piece
        // scores twice.
        if (!hasTask(color)) {
            current_score += points;
            scores_per_move += points;
        }
    }
    for (ColorId color : taskOrder) {
        int taken_ = pieces_per_move[color];
        if (taken_ <= 0) continue;
        TaskHit hit{color, left_task[color], taken_, false};
        if (left_task[color] > 0) {
            // Surplus pieces cannot push a task below 0: 3 taken with 2 left give 0 and a finished
            // box, yet still score 3 x 50 = 150.
            left_task[color] = std::max(left_task[color] - taken_, 0);
            hit.left = left_task[color];
            if (left_task[color] == 0) {
                hit.finished = true;
                updater.removeTask(color);
            }
        }
        current_score += points * unsigned(taken_);
        scores_per_move += points * unsigned(taken_);
        hits.push_back(hit);
    }
    scores_per_level = current_score;
    int left = 0;
    for (int c = 1; c <= COLOR_COUNT; ++c) left += left_task[std::size_t(c)];
    left_task_sum = left;
}

void Stats::grant_stars(std::vector<StarDraw>& draws) {
    draws.clear();
    if (left_task_sum != 0) {
        double share = task_sum_per_level ? double(left_task_sum) / double(task_sum_per_level) : 0.0;
        draws.push_back({1, share});
        return;
    }
    // The target counts down: from 20 x 50 = 1000, a 150-point move leaves 850, and share then
    // draws 0.85.
    auto spend = [this]() {
        leftScoresForNextStar = std::max(leftScoresForNextStar - int(scores_per_move), 0);
        return leftScoresForNextStar == 0;
    };
    auto share = [this]() {
        return needScoresForNextStar ? double(leftScoresForNextStar) / double(needScoresForNextStar) : 0.0;
    };
    // The three tests run in this order, each on the stars of that moment, so one move
    // adds one star at most.
    if (stars_per_level == 2) {
        if (spend()) {
            draws.push_back({3, 1.0});
            stars_per_level = 3;
        } else {
            draws.push_back({3, share()});
        }
    }
    if (stars_per_level == 1) {
        if (spend()) {
            stars_per_level = 2;
            needScoresForNextStar = leftScoresForNextStar = int(cost * 30);
            draws.push_back({2, 1.0});
        } else {
            draws.push_back({2, share()});
        }
    }
    if (stars_per_level == 0) {
        // The move that finishes the tasks earns star 1; its points do not count towards star 2,
        // whose target is set only now.
        draws.push_back({1, 1.0});
        needScoresForNextStar = leftScoresForNextStar = int(cost * 20);
        stars_per_level = 1;
    }
}

void Stats::increaseScores(unsigned value) {
    current_score += value;
    scores_per_move += value;
    scores_per_level = current_score;
}

void Stats::reset_counters_per_move() {
    pieces_per_move = {};
    scores_per_move = 0;
}

WinLose Stats::winOrLose() const {
    if (checkWin()) {
        if (moves_left <= 0) return WinLose::Won;
        return showWinMessage ? WinLose::AskQuestion : WinLose::PlayOn;
    }
    if (checkLose()) return WinLose::Lost;
    return WinLose::Continue;
}

int Stats::bonus() const {
    if (moves == 0 || moves_left <= 0) return 0;
    // The division comes first: 2450 points over 20 moves is 122, so 3 moves left give 366, not
    // 367.
    return int(current_score / moves) * moves_left;
}

void Stats::answerComplete() {
    additionalScores = bonus();
    // The bonus joins scores_per_level only; a later increaseScores would copy current_score over
    // it.
    scores_per_level += unsigned(additionalScores);
}

void Stats::clean() {
    // The two next-star scores are not reset here: with no stars, grant_stars sets both before it
    // reads them.
    current_move = current_score = scores_per_move = scores_per_level = stars_per_level = 0;
    sum = left_task = pieces_per_move = pieces_per_level = {};
    task_sum_per_level = 0;
    left_task_sum = 0;
    additionalScores = 0;
    showWinMessage = true;
    taskOrder.clear();
}

} // namespace core
