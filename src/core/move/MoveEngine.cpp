// The move engine: construction, the loop that drives the steps, the win/lose rule and
// the move finder.
#include "core/move/MoveEngine.h"

#include <algorithm>

namespace core {

// Passes the ticket's id to the engine, which ignores it unless it is the one being waited for. A
// ticket without an engine does nothing.
void StepTicket::done() const {
    if (engine_ != nullptr) engine_->stepDone(id_);
}

// The streams are declared before random_ and effects_ in the class, and must stay so, because
// members are initialised in declaration order and these two are built from them.
MoveEngine::MoveEngine(const LevelFile& level, MovePresenter& presenter, EngineOptions options)
    : level_(level), presenter_(presenter), options_(options), boardStream_(options.seed),
      effectsStream_(options.effectsSeed), random_(boardStream_), effects_(effectsStream_) {
    analyzer_.init();
    stats_.setup(level_.task, level_.level.moves, updater_);
    if (!level_.helpers.empty()) {
        int index = options_.helper >= 0 ? options_.helper : preselectedHelper(level_.helpers);
        // An index past the end picks the last entry: 7 with three helpers becomes 2. The list is
        // known to be non-empty here, so the upper bound is not negative.
        index = std::clamp(index, 0, int(level_.helpers.size()) - 1);
        helper_ = HelperCharge(level_.helpers[std::size_t(index)]);
        mechanicHandler_ = makeMechanic(helper_.kind);
        hasHelper_ = true;
    }
    board_.create(level_.level, random_);
    rules_ = {level_.level.walls_mechanic, level_.level.blockers_mechanics};
    if (level_.level.river_mechanics) river_ = riverRulesOf(level_.level);
    takenColors_.reserve(CELL_COUNT * 2);
    holes_.reserve(CELL_COUNT);
}

MoveEngine::~MoveEngine() { close(); }

// ---- Driving the steps -------------------------------------------------------------

StepTicket MoveEngine::wait(Phase next) {
    // Ids start at 1, which leaves 0 free to mean that no step is awaited. Each new wait makes the
    // earlier tickets stale.
    waiting_ = ++nextTicket_;
    afterWait_ = next;
    return StepTicket(this, waiting_);
}

void MoveEngine::stepDone(std::uint64_t ticket) {
    if (ticket == 0 || ticket != waiting_ || state_ == EngineState::Closed) return;
    // Cleared before proceed, because the next phase may call wait and store a new ticket that a
    // later reset would wipe out. It also makes a second done() on the same ticket harmless.
    waiting_ = 0;
    proceed(afterWait_);
}

// Steps that a presenter completes inside its own call are run by the loop of the outer
// call, so a headless move is one flat loop, not a deep chain of calls.
void MoveEngine::proceed(Phase phase) {
    // A nested call only leaves its phase here and returns; the outer loop picks it up once the
    // running phase has returned. Only one phase can be pending, so a phase should ask for its
    // successor once, as its last act.
    pending_ = phase;
    if (driving_) return;
    driving_ = true;
    while (pending_ != Phase::None && state_ != EngineState::Closed) {
        Phase next = pending_;
        // Emptied before the phase runs, since the phase itself may set the next one.
        pending_ = Phase::None;
        runPhase(next);
    }
    driving_ = false;
}

void MoveEngine::runPhase(Phase phase) {
    switch (phase) {
    case Phase::MoveFinder: move_checking(); break;
    case Phase::BlockHelper: block_helper(); break;
    case Phase::BlockTransporter: block_transporter(); break;
    case Phase::BlockRebuild: block_rebuild(); break;
    case Phase::AfterFall: after_pieces_falling(); break;
    case Phase::None: break;
    }
}

void MoveEngine::start() {
    if (state_ != EngineState::Built) return;
    state_ = EngineState::Appearing;
    appearance_.cells.clear();
    appearance_.delays.clear();
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        if (board_.pieces(c.row, c.col).isDead()) continue;
        appearance_.cells.push_back(c);
        // Drawn from the effects stream, so the fade-in leaves the board's random sequence
        // untouched. Delay i belongs to cell i.
        appearance_.delays.push_back(effects_.randomNonIntegerInArrange(0.3, 0));
    }
    presenter_.appearance(appearance_, wait(Phase::MoveFinder));
}

void MoveEngine::close() {
    if (state_ == EngineState::Closed) return;
    state_ = EngineState::Closed;
    // With no ticket awaited and nothing pending, late completions are dropped and a running
    // proceed loop stops after its current phase.
    waiting_ = 0;
    pending_ = Phase::None;
}

// ---- The end of a move: the win/lose rule and the move finder -----------------

void MoveEngine::winOrLose() {
    switch (stats_.winOrLose()) {
    case WinLose::Continue:
    case WinLose::PlayOn: proceed(Phase::MoveFinder); break;
    case WinLose::AskQuestion:
        state_ = EngineState::Question;
        // The bonus is stored before the question is shown, and the engine then waits in Question
        // until answerWinQuestion is called.
        stats_.additionalScores = stats_.bonus();
        presenter_.winQuestion(stats_.additionalScores);
        break;
    case WinLose::Won: finish(LevelOutcome::Won); break;
    case WinLose::Lost: finish(LevelOutcome::Lost); break;
    }
}

void MoveEngine::answerWinQuestion(WinAnswer answer) {
    if (state_ != EngineState::Question) return;
    if (answer == WinAnswer::Play) {
        stats_.answerPlay();
        state_ = EngineState::Resolving;
        proceed(Phase::MoveFinder);
        return;
    }
    stats_.answerComplete();
    finish(LevelOutcome::Won);
}

void MoveEngine::addMoves(int moves) {
    // Only Lost accepts extra moves. A stuck board has its own state and is refused here, although
    // its outcome is Lost too.
    if (state_ != EngineState::Lost || moves <= 0) return;
    stats_.moves_left += moves;
    outcome_.reset();
    presenter_.movesAdded(stats_.moves_left);
    state_ = EngineState::Resolving;
    proceed(Phase::MoveFinder);
}

void MoveEngine::finish(LevelOutcome outcome) {
    outcome_ = outcome;
    // The state is set before the presenter hears of it, so a presenter that calls addMoves from
    // inside levelEnded is accepted.
    state_ = outcome == LevelOutcome::Won ? EngineState::Won : EngineState::Lost;
    presenter_.levelEnded(outcome, newStars());
}

void MoveEngine::move_checking() {
    MoveCheck check = analyzer_.move_checking(board_, random_, shuffle_.result);
    switch (check) {
    case MoveCheck::MoveFound:
        // Set before touchOn is announced, so a bot may call resolve from inside that call; its
        // phases then run in the outer loop.
        state_ = EngineState::WaitingForMove;
        presenter_.touchOn(analyzer_.able_moves);
        break;
    case MoveCheck::Shuffled:
        state_ = EngineState::Shuffling;
        ++shuffles_;
        shuffle_.stir_count = analyzer_.stir_count;
        // The wait leads back to the move finder, so the shuffled board is checked again before
        // touch is turned on.
        presenter_.shuffle(shuffle_, wait(Phase::MoveFinder));
        break;
    case MoveCheck::Stuck:
        // No chain can ever be drawn, and more moves would not change that: the level is
        // lost, and stays lost.
        state_ = EngineState::Stuck;
        outcome_ = LevelOutcome::Lost;
        presenter_.boardStuck();
        presenter_.levelEnded(LevelOutcome::Lost, newStars());
        break;
    }
}

} // namespace core
