#pragma once

#include "core/board/Analyzer.h"
#include "core/board/BoardModel.h"
#include "core/board/Chain.h"
#include "core/board/ItemUpdater.h"
#include "core/board/LevelFile.h"
#include "core/board/Random.h"
#include "core/level/BoosterCells.h"
#include "core/move/Damage.h"
#include "core/helper/IHMechanic.h"
#include "core/move/HelperCharge.h"
#include "core/move/MovePresenter.h"
#include "core/move/MoveSteps.h"
#include "core/move/Stats.h"
#include "core/move/TrackShift.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace core {

struct BoosterTravelTime;


struct EngineOptions {
    std::uint64_t seed = 0;        // the board stream
    std::uint64_t effectsSeed = 1; // the visual-effects stream, never read by board logic
    int helper = -1;               // index into the level's helpers; -1: the preselected one
    unsigned storedStars = 0;      // stars already saved for this level
};

// Where the level stands between two calls.
enum class EngineState : std::uint8_t {
    Built,          // start() not yet called
    Appearing,      // the pieces fade in
    WaitingForMove, // touch on: a chain or a booster may be played
    Resolving,      // a move runs through its steps
    Shuffling,      // no move: the shuffle plays
    Question,       // tasks done with moves left: PLAY or COMPLETE
    Won,
    Lost,
    Stuck,          // no chain can ever be drawn: the level is lost, and more moves do not help
    Closed,
};

enum class WinAnswer : std::uint8_t { Play, Complete };

// What one touched cell did to the chain.
enum class ChainStepResult : std::uint8_t { Ignored, Started, Added, SteppedBack };

// One level's move cycle, from the commit of a chain to the move finder, with no display.
// Each step makes its board changes, tells the presenter what changed and goes on when
// the presenter completes the step (at once for a headless presenter). All randomness of
// the board comes from the board stream; visual draws come from the effects stream, so
// the same seed and chains give the same board with or without a display.
class MoveEngine {
public:
    MoveEngine(const LevelFile& level, MovePresenter& presenter, EngineOptions options = {});
    ~MoveEngine();
    MoveEngine(const MoveEngine&) = delete;
    MoveEngine& operator=(const MoveEngine&) = delete;

    // The pieces' appearance, then the move finder.
    void start();

    // Chain input in board cells (the hit test is the caller's, see ChainInput).
    bool touchOn() const { return state_ == EngineState::WaitingForMove; }
    ChainStepResult touchCell(int row, int col);
    // The finger lifts: a chain of three or more commits a move, a shorter one is cancelled.
    // Returns true when a move was committed.
    bool release();
    // The board lost the touch or the focus (a question, a toast): the chain is dropped
    // without a move, whatever its length.
    void cancelChain();
    // A whole chain at once (the bot, scripted tests): false, and no move, when a cell
    // breaks the chain rules.
    bool resolve(std::span<const Cell> chain);
    // One display frame: the idle hint shows after 250 idle frames with touch on.
    void onFrame();

    void answerWinQuestion(WinAnswer answer);
    // Extra moves bought after a loss: play goes on from the move finder.
    void addMoves(int moves);

    // Booster seam: a booster takes these cells as this turn's move and their travels start
    // `effectSeconds` after its use; the move goes on at the track step. False while touch is off.
    bool boosterMove(std::span<const Cell> cells, double effectSeconds = 0);
    // The booster bar's move: the plan's hit cells are struck (blockers go whatever their
    // counter), the mixer stirs the board. The rocket's and dynamite's duplicates follow their
    // way, one a cell (transparent where nothing is taken), the others' the taken order; each
    // travel and each break is timed as the booster's effect shows it.
    bool boosterMove(const BoosterPlan& plan);

    // Tear-down: nothing of this level runs afterwards; late step completions are ignored.
    void close();

    EngineState state() const { return state_; }
    std::optional<LevelOutcome> outcome() const { return outcome_; }
    bool newStars() const { return stats_.stars_per_level > options_.storedStars; }
    const LevelFile& level() const { return level_; }
    const BoardModel& board() const { return board_; }
    BoardModel& board() { return board_; }
    const Stats& stats() const { return stats_; }
    Stats& stats() { return stats_; }
    const ChainState& chain() const { return chain_; }
    const Analyzer& analyzer() const { return analyzer_; }
    const ItemUpdater& updater() const { return updater_; }
    HelperCharge& helper() { return helper_; }
    const HelperCharge& helper() const { return helper_; }
    bool hasHelper() const { return hasHelper_; }
    const IHMechanic* mechanicHandler() const { return mechanicHandler_.get(); }
    int hint_counter() const { return hint_counter_; }
    bool field_touch() const { return field_touch_; }
    int shuffles() const { return shuffles_; }

    // Called by StepTicket::done.
    void stepDone(std::uint64_t ticket);

private:
    enum class Phase : std::uint8_t { None, MoveFinder, BlockHelper, BlockTransporter, BlockRebuild, AfterFall };

    void proceed(Phase phase);
    void runPhase(Phase phase);
    StepTicket wait(Phase next);

    bool chainCellAllowed(int row, int col) const;
    void searchForHelperItem(int row, int col);
    void commit();
    void cancel();
    void takeRowMajor();
    void travelOf(TravelEntry& entry, bool helperItemMet);
    void block_helper();
    void block_transporter();
    void block_rebuild();
    void after_pieces_falling();
    void helperActs();
    void clearAfterMove(bool full_move);
    void winOrLose();
    void move_checking();
    void finish(LevelOutcome outcome);
    void take(Cell cell, bool select, TravelEntry* entry);
    bool beginBoosterMove();
    // Takes the cell's item for a booster (its entry starts travelling at `start`), or, when
    // `take` is false or the item cannot be taken, adds a transparent copy of the cell.
    void takeForBooster(Cell cell, bool take, const BoosterTravelTime& time);

    LevelFile level_;
    MovePresenter& presenter_;
    EngineOptions options_;
    BoardRandom boardStream_;
    BoardRandom effectsStream_;
    AdvancedRandom random_;
    AdvancedRandom effects_;

    BoardModel board_;
    ItemUpdater updater_;
    Analyzer analyzer_;
    Stats stats_;
    ChainState chain_;
    HelperCharge helper_;
    std::unique_ptr<IHMechanic> mechanicHandler_;
    bool hasHelper_ = false;
    DamageRules rules_;
    RiverRules river_;

    EngineState state_ = EngineState::Built;
    std::optional<LevelOutcome> outcome_;
    int hint_counter_ = 0;
    bool field_touch_ = true;
    int balloonsCounter_ = 0;
    int shuffles_ = 0;

    std::vector<ColorId> takenColors_; // the colours of the move's selected pieces, as taken
    AppearanceStep appearance_;
    CommitStep commit_;
    BalloonsStep balloons_;
    BoosterStep booster_;
    TrackStep track_;
    RebuildStep rebuild_;
    FallStep fall_;
    ShuffleStep shuffle_;
    std::vector<Cell> holes_;

    std::uint64_t waiting_ = 0;
    std::uint64_t nextTicket_ = 0;
    Phase afterWait_ = Phase::None;
    Phase pending_ = Phase::None;
    bool driving_ = false;
};

} // namespace core
