#pragma once

#include "core/board/Colors.h"
#include "core/board/LevelFile.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace core {

class ItemUpdater;

// One star of the heads-up bar drawn at a fraction (1 = full), after a count or a grant.
struct StarDraw {
    int star = 0; // 1, 2 or 3
    double fraction = 0;
};

// What the count of one move did to one task box.
struct TaskHit {
    ColorId color = NO_COLOR;
    int left = 0;        // what is left of the task after the count
    int taken = 0;       // pieces of the colour in this move
    bool finished = false; // the count brought the task to 0 in this move
};

// The end of a move as the win/lose rule sees it.
enum class WinLose : std::uint8_t {
    Continue,      // tasks left, moves left: the move finder runs
    AskQuestion,   // tasks done with moves left: PLAY or COMPLETE
    PlayOn,        // tasks done earlier, PLAY chosen: the move finder runs
    Won,           // tasks done with no moves left, or COMPLETE answered
    Lost,          // no moves left with tasks left
};

// The level counters: moves, score, tasks, pieces taken per colour and the stars; and the
// star rule and the win/lose decision on them. Plain data, driven by the move engine at
// fixed points of every move. The on-board colour counts live with the board model, which
// keeps them equal to a recount; they are not duplicated here.
class Stats {
public:
    using PerColor = std::array<int, COLOR_COUNT + 1>; // index = colour id; [0] unused

    static constexpr int COST = 50;

    unsigned moves = 0;          // the moves the level starts with
    int moves_left = 0;          // the heads-up moves counter
    double cost = COST;
    unsigned current_move = 0;
    unsigned current_score = 0;
    unsigned scores_per_move = 0;
    unsigned scores_per_level = 0;
    unsigned stars_per_level = 0;
    int needScoresForNextStar = 0;
    int leftScoresForNextStar = 0;
    PerColor sum{};              // <colour>_sum
    PerColor left_task{};        // left_<colour>_task
    PerColor pieces_per_move{};  // <colour>_pieces_per_move
    PerColor pieces_per_level{}; // <colour>_pieces_per_level
    unsigned task_sum_per_level = 0;
    int left_task_sum = 0;
    unsigned swiped_pieces_per_move = 0;
    int additionalScores = 0;
    bool showWinMessage = true;
    std::vector<ColorId> taskOrder; // task colours in the level file's order

    // Set-up from the level file's tasks and moves; the refill policy gets every task colour.
    void setup(const std::vector<TaskEntry>& tasks, int levelMoves, ItemUpdater& updater);
    bool hasTask(ColorId color) const { return color != NO_COLOR && color <= COLOR_COUNT && sum[color] > 0; }

    // The count of one move over the colours of its taken pieces. A spoiled move counts
    // nothing. Done tasks leave the refill policy's task list. `hits` receives the task
    // boxes hit (a buffer the caller keeps from move to move).
    void decreaseTasks(std::span<const ColorId> taken, bool spoiled, ItemUpdater& updater, std::vector<TaskHit>& hits);
    // The star rule, once per move; `draws` receives the stars drawn, in order.
    void grant_stars(std::vector<StarDraw>& draws);
    void increaseScores(unsigned value);
    void reset_counters_per_move();
    void decrease_moves_counter() { --moves_left; }

    bool checkWin() const { return left_task_sum == 0; }
    bool checkLose() const { return moves_left <= 0 && left_task_sum != 0; }
    // The decision at the end of a move (no change of state).
    WinLose winOrLose() const;
    // (current_score / moves, truncated) x moves left.
    int bonus() const;
    // PLAY: the question is not asked again in this level.
    void answerPlay() { showWinMessage = false; }
    // COMPLETE: the bonus joins the result score.
    void answerComplete();

    void clean();
};

} // namespace core
