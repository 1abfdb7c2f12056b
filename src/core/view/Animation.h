#pragma once

// The board's choreographer and the real presenter of the move engine. At every waiting step
// it plays the step's tweens on the board clock and completes the step when the carrier
// animation ends: the taken pieces' duplicates travelling to their task boxes, the balloons'
// flights, a booster's duplicates, the track's shift, the fall, the shuffle and the pieces'
// first appearance. Notices (the chain being drawn, the count, the end of a move) update the
// pictures at once. The engine has already made every change when a step arrives; this class
// only shows it.

#include "core/move/MoveEngine.h"
#include "core/move/MovePresenter.h"
#include "core/view/BoardContext.h"
#include "core/view/BoardView.h"
#include "core/view/Bursts.h"
#include "core/view/ItemsDuplicates.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core::view {

// What the rest of the level shows of a move (heads-up display, messages). Any may be empty.
struct AnimationHooks {
    // The chain being drawn (the helper's gauges follow it).
    std::function<void(ChainChange, Cell)> chainChanged;
    std::function<void(const CommitStep&)> committed;
    std::function<void(const RebuildStep&)> rebuilt;
    std::function<void(const Stats&)> moveEnded;
    std::function<void(const ShuffleStep&)> shuffled;
    // Given, it shows the helper's action (trails, shots) and lets the new item go; left
    // empty, the action shows at once.
    std::function<void(const HelperAction&)> helperActed;
    std::function<void(int bonus)> winQuestion;
    std::function<void(LevelOutcome, bool newStars)> levelEnded;
    std::function<void(int movesLeft)> movesAdded;
    std::function<void()> boardStuck;
    std::function<void()> touchOn;
};

class Animation : public MovePresenter {
public:
    static constexpr double piece_move_time = 0.2;       // a river re-entry's slide
    static constexpr double piece_appearance_time = 1.0; // the pieces' first fade-in
    static constexpr double SHUFFLE_TIME = 1.0;
    static constexpr float ABOVE_BOARD = -float(PIECE_QUAD);

    Animation(const BoardContext& context, BoardView& view);

    // The engine whose board and chain this presenter shows; set once the engine is built.
    void attach(const MoveEngine& engine) { engine_ = &engine; }
    AnimationHooks hooks;
    // Travel targets by colour id: [0] is off the board's top right, [1..5] the task boxes.
    std::array<platform::Point, COLOR_COUNT + 1> boxes_points{};

    // The booster whose own effect takes the next booster move's pieces ("magnet",
    // "rainbow_bomb_sound", with the colour of the bomb's piece): its duplicates carry the
    // effect beneath them. Used by that one move.
    void setBoosterEffect(std::string kind, ColorId color = NO_COLOR) {
        boosterKind_ = std::move(kind);
        boosterColor_ = color;
    }

    Bursts& bursts() { return bursts_; }
    ItemsDuplicates& duplicates() { return duplicates_; }
    // Steps whose carrier animation is still running.
    int runningSteps() const { return running_; }

    // Waiting steps.
    void appearance(const AppearanceStep& step, StepTicket ticket) override;
    void travel(const CommitStep& step, StepTicket ticket) override;
    void balloons(const BalloonsStep& step, StepTicket ticket) override;
    void booster(const BoosterStep& step, StepTicket ticket) override;
    void track(const TrackStep& step, StepTicket ticket) override;
    void fall(const FallStep& step, StepTicket ticket) override;
    void shuffle(const ShuffleStep& step, StepTicket ticket) override;

    // Notices.
    void chainChanged(ChainChange change, Cell cell) override;
    void rebuilt(const RebuildStep& step) override;
    void helperActed(const HelperAction& action) override;
    void moveEnded(const Stats& stats) override;
    void winQuestion(int bonus) override;
    void levelEnded(LevelOutcome outcome, bool newStars) override;
    void movesAdded(int movesLeft) override;
    void boardStuck() override;
    void touchOn(std::span<const Cell> hint) override;
    void showHint(std::span<const Cell> hint) override;

    // The idle hint's glow on and off.
    void show_move();
    void hide_move();
    // The travel of one duplicate: its glow step after `delay`, a sparkle, then 0.42 s to its
    // task box (kind 1), a fade in place with coins (kind 0) or nothing (kind 2). `done` runs
    // when a carrier's travel ends, after the duplicates layer is emptied.
    void move_pieces_to_destination(std::shared_ptr<platform::Sprite> duplicate, TravelKind kind, double delay,
                                    std::function<void()> done, double controlX, double controlY);
    // One blocker hit: a break with its burst, or a wobble with the counter lowered.
    void showHit(const BlockerHit& hit);
    // The balloon image a taken balloon flies as, in the balloon layer by serial number.
    void prepare_balloon(int row, int col);

private:
    const BoardModel& board() const { return engine_->board(); }
    // A countdown that completes a step once every animation of it has ended.
    std::function<void()> countdown(int count, StepTicket ticket, std::function<void()> before = {});
    // Every item now on one of `cells` glides to that cell's corner; `one` after each.
    void stirTweens(const std::vector<Cell>& cells, const std::function<void()>& one);
    void startTravels(const std::vector<TravelEntry>& entries, StepTicket ticket, double extraDelay,
                      std::string_view particle = {}, ColorId particleColor = NO_COLOR);
    void showHits(const std::vector<BlockerHit>& hits);
    void showWalls(const std::vector<WallBreak>& walls);
    // A booster's struck cells and walls, each at the moment its effect reaches it.
    void showBoosterBreaks(const BoosterStep& step);
    void stepToward(platform::Sprite& object, platform::Point to, double delay, std::function<void()> done);
    void popBalloon(const std::shared_ptr<platform::DisplayObject>& balloon, Cell cell);

    const BoardContext& context_;
    BoardView& view_;
    Bursts bursts_;
    ItemsDuplicates duplicates_;
    const MoveEngine* engine_ = nullptr;
    std::vector<Cell> chainCells_;
    std::vector<Cell> hint_;
    int running_ = 0;
    std::string boosterKind_;
    ColorId boosterColor_ = NO_COLOR;
};

} // namespace core::view
