#include "core/move/MoveEngine.h"

#include "core/board/Rules.h"
#include "core/move/FallPlan.h"
#include "core/move/HelperItems.h"

#include <algorithm>

namespace core {

void StepTicket::done() const {
    if (engine_ != nullptr) engine_->stepDone(id_);
}

MoveEngine::MoveEngine(const LevelFile& level, MovePresenter& presenter, EngineOptions options)
    : level_(level), presenter_(presenter), options_(options), boardStream_(options.seed),
      effectsStream_(options.effectsSeed), random_(boardStream_), effects_(effectsStream_) {
    analyzer_.init();
    stats_.setup(level_.task, level_.level.moves, updater_);
    if (!level_.helpers.empty()) {
        int index = options_.helper >= 0 ? options_.helper : preselectedHelper(level_.helpers);
        index = std::clamp(index, 0, int(level_.helpers.size()) - 1);
        helper_ = HelperCharge(level_.helpers[std::size_t(index)]);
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
    waiting_ = ++nextTicket_;
    afterWait_ = next;
    return StepTicket(this, waiting_);
}

void MoveEngine::stepDone(std::uint64_t ticket) {
    if (ticket == 0 || ticket != waiting_ || state_ == EngineState::Closed) return;
    waiting_ = 0;
    proceed(afterWait_);
}

// Steps that a presenter completes inside its own call are run by the loop of the outer
// call, so a headless move is one flat loop, not a deep chain of calls.
void MoveEngine::proceed(Phase phase) {
    pending_ = phase;
    if (driving_) return;
    driving_ = true;
    while (pending_ != Phase::None && state_ != EngineState::Closed) {
        Phase next = pending_;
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
        appearance_.delays.push_back(effects_.randomNonIntegerInArrange(0.3, 0));
    }
    presenter_.appearance(appearance_, wait(Phase::MoveFinder));
}

void MoveEngine::close() {
    if (state_ == EngineState::Closed) return;
    state_ = EngineState::Closed;
    waiting_ = 0;
    pending_ = Phase::None;
}

// ---- Chain input ---------------------------------------------------------------------

bool MoveEngine::chainCellAllowed(int row, int col) const {
    if (!onBoard(row, col) || board_.obstacles(row, col) != Obstacle::Default) return false;
    const Item& item = board_.pieces(row, col);
    if (item.isDead() || item.itemColor() == NO_COLOR) return false;
    return chain_.code == 0 || item.itemColor() == chain_.colorForCheck;
}

void MoveEngine::searchForHelperItem(int row, int col) {
    if (board_.pieces(row, col).itemType() == ItemKind::Paint && hasHelper_)
        raccoonMechanic(board_, row, col, helper_.power);
}

ChainStepResult MoveEngine::touchCell(int row, int col) {
    if (!touchOn() || !chainCellAllowed(row, col)) return ChainStepResult::Ignored;
    if (!chain_.inChain(row, col)) {
        field_touch_ = false;
        if (chain_.code == 0) {
            chain_.start(board_, row, col);
            if (hasHelper_) helper_.charge(chain_.colorForCheck, 1);
            searchForHelperItem(row, col);
            presenter_.chainChanged(ChainChange::Started, {row, col});
            return ChainStepResult::Started;
        }
        if (!analyzer_.checkChains(chain_, row, col) ||
            !check_piece_for_access(board_, row, col, chain_.lastChainRow, chain_.lastChainCol))
            return ChainStepResult::Ignored;
        chain_.add(board_, row, col);
        if (hasHelper_) helper_.charge(chain_.colorForCheck, 1);
        searchForHelperItem(row, col);
        presenter_.chainChanged(ChainChange::Added, {row, col});
        return ChainStepResult::Added;
    }
    if (row != chain_.return_row || col != chain_.return_col || chain_.path_for_return.size() <= 1)
        return ChainStepResult::Ignored;
    StepBack back = chain_.step_back(board_, 2);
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
    if (hasHelper_) helper_.charge(chain_.colorForCheck, -chain_.pieces_counter);
    // Paint items give back what they repainted.
    for (Cell c : chain_.path_for_return)
        if (board_.pieces(c.row, c.col).itemType() == ItemKind::Paint) board_.undoPaint(c.row, c.col);
    Cell first = chain_.path_for_return.empty() ? Cell{} : chain_.path_for_return.front();
    clearAfterMove(false);
    field_touch_ = true;
    presenter_.chainChanged(ChainChange::Cancelled, first);
}

bool MoveEngine::resolve(std::span<const Cell> chain) {
    if (!touchOn() || chain_.code != 0) return false;
    for (Cell c : chain) {
        ChainStepResult step = touchCell(c.row, c.col);
        if (step != ChainStepResult::Started && step != ChainStepResult::Added) {
            cancelChain();
            return false;
        }
    }
    return release();
}

void MoveEngine::onFrame() {
    if (!touchOn() || !field_touch_) return;
    if (++hint_counter_ == 250) presenter_.showHint(analyzer_.able_moves);
}

// ---- Step 1: commit -----------------------------------------------------------------

void MoveEngine::take(Cell cell, bool select, TravelEntry* entry) {
    Item& item = board_.itemAt(cell.row, cell.col);
    bool fresh = select && !item.isSelected;
    if (fresh) takenColors_.push_back(item.itemColor());
    TakenEntry taken = board_.mark_pieces(cell.row, cell.col, fresh);
    if (entry != nullptr) {
        entry->taken = taken;
        entry->item = item.id;
        entry->controlX = effects_.random() * 1080;
        entry->controlY = effects_.random() * 10;
    }
}

void MoveEngine::travelOf(TravelEntry& entry, bool helperItemMet) {
    const Item& item = board_.pieces(entry.taken.row, entry.taken.col);
    if (helperItemMet && item.itemType() == ItemKind::Balloon)
        entry.kind = TravelKind::BalloonStays;
    else if (entry.taken.state == ItemState::Default && stats_.hasTask(entry.taken.type))
        entry.kind = TravelKind::ToTaskBox;
    else
        entry.kind = TravelKind::FadeInPlace;
    // Only a travel to a task box keeps its own delay.
    if (entry.kind != TravelKind::ToTaskBox) entry.delay = VELOCITY * 2 / 3;
}

// The taken list follows row-major order, not the order the chain was drawn in.
void MoveEngine::takeRowMajor() {
    commit_.travel.clear();
    commit_.balloons.clear();
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        if (!chain_.inChain(c.row, c.col)) continue;
        TravelEntry entry;
        take(c, true, &entry);
        Item& item = board_.itemAt(c.row, c.col);
        if (item.itemType() == ItemKind::Balloon) {
            item.serialNumber = balloonsCounter_++;
            commit_.balloons.push_back(c);
        }
        commit_.travel.push_back(entry);
    }
    const bool helperItemMet = chain_.helpersItem != ItemKind::Piece;
    for (std::size_t i = 0; i < commit_.travel.size(); ++i) {
        TravelEntry& entry = commit_.travel[i];
        entry.duplicate = int(i);
        entry.delay = VELOCITY / double(i + 1);
        travelOf(entry, helperItemMet);
    }
}

void MoveEngine::commit() {
    state_ = EngineState::Resolving;
    takenColors_.clear();
    takeRowMajor();
    ++stats_.current_move;
    stats_.swiped_pieces_per_move = unsigned(chain_.pieces_counter);
    commit_.chainLength = chain_.pieces_counter;
    stats_.decrease_moves_counter();
    analyzer_.chainCommitted();

    commit_.hits.clear();
    commit_.walls.clear();
    commit_.sounds.clear();
    commit_.wallSounds = 0;
    for (const TravelEntry& entry : commit_.travel)
        if (blocker_destroyer_for_swipe(board_, rules_, {entry.taken.row, entry.taken.col}, entry.taken.type,
                                        commit_.hits, commit_.walls))
            ++commit_.wallSounds;
    // One deferred sound per kind of blocker broken in this move.
    for (const BlockerHit& hit : commit_.hits)
        if (hit.outcome == BlockerOutcome::Broken &&
            std::find(commit_.sounds.begin(), commit_.sounds.end(), hit.kind) == commit_.sounds.end())
            commit_.sounds.push_back(hit.kind);

    presenter_.chainChanged(ChainChange::Committed, chain_.path_for_return.front());
    presenter_.travel(commit_, wait(Phase::BlockHelper));
}

// ---- Steps 3 and 4: helper items and balloons ------------------------------------------

void MoveEngine::block_helper() {
    if (chain_.helpersItem != ItemKind::Balloon) {
        proceed(Phase::BlockTransporter);
        return;
    }
    balloons_.flights.clear();
    balloons_.carrier = -1;
    const int power = hasHelper_ ? helper_.power : 0;
    for (Cell start : commit_.balloons) {
        Item& balloon = board_.itemAt(start.row, start.col);
        BalloonFlight flight;
        flight.start = start;
        flight.serialNumber = balloon.serialNumber;
        flight.path = balloon_path(board_, start, balloon.direction, power, random_);
        balloon.movePath = flight.path;
        for (const BalloonStep& step : flight.path) {
            Cell cell{step.row, step.col};
            if (board_.blockers(cell.row, cell.col).type == BlockerKind::Spoiled) chain_.spoiled_chain = true;
            TravelEntry copy;
            take(cell, true, &copy);
            copy.delay = 0;
            travelOf(copy, false);
            flight.copies.push_back(copy);
        }
        // Every path has the same length, so the first balloon starts its last step first.
        if (balloons_.carrier < 0 && !flight.path.empty()) balloons_.carrier = int(balloons_.flights.size());
        balloons_.flights.push_back(std::move(flight));
    }
    // The step copies travel as those of a plain chain.
    chain_.helpersItem = ItemKind::Piece;
    if (balloons_.carrier < 0) {
        // No balloon has a step to fly (power 0): the move goes straight on.
        proceed(Phase::BlockTransporter);
        return;
    }
    presenter_.balloons(balloons_, wait(Phase::BlockTransporter));
}

bool MoveEngine::boosterMove(std::span<const Cell> cells, double effectSeconds) {
    if (!touchOn() || chain_.code != 0) return false;
    state_ = EngineState::Resolving;
    ++stats_.current_move;
    takenColors_.clear();
    booster_.travel.clear();
    booster_.hits.clear();
    booster_.effectSeconds = effectSeconds;
    std::vector<WallBreak> walls;
    for (Cell c : cells) {
        if (!onBoard(c.row, c.col)) continue;
        if (auto hit = blocker_destroyer(board_, rules_, c, false, walls)) booster_.hits.push_back(*hit);
        const Item& item = board_.pieces(c.row, c.col);
        if (board_.obstacles(c.row, c.col) != Obstacle::Default || item.isDead() || item.isSelected) continue;
        TravelEntry entry;
        take(c, true, &entry);
        entry.duplicate = int(booster_.travel.size());
        entry.delay = 0;
        travelOf(entry, false);
        booster_.travel.push_back(entry);
    }
    presenter_.booster(booster_, wait(Phase::BlockTransporter));
    return true;
}

// ---- Step 5: the track -----------------------------------------------------------------

void MoveEngine::block_transporter() {
    const LevelBlueprint& level = level_.level;
    if (!level.escalator_mechanics && !level.river_mechanics) {
        proceed(Phase::BlockRebuild);
        return;
    }
    TrackKind kind = level.escalator_mechanics ? TrackKind::Escalator : TrackKind::River;
    transporterMechanic(board_, kind, track_);
    if (track_.records.empty()) {
        proceed(Phase::BlockRebuild);
        return;
    }
    // The boat that came back by the entrance is settled now, not when its slide ends.
    bool reentry = std::any_of(track_.records.begin(), track_.records.end(),
                               [](const TrackRecord& r) { return r.transition; });
    if (reentry && board_.boats.size() == board_.transporter_tiles.size())
        track_.reentry = rebuild_boat(board_, river_, random_);
    presenter_.track(track_, wait(Phase::BlockRebuild));
}

// ---- Steps 6 and 7: rebuild and fall ------------------------------------------------------

void MoveEngine::block_rebuild() {
    rebuild_.spoiled = chain_.spoiled_chain;
    rebuild_.tasks = stats_.decreaseTasks(takenColors_, chain_.spoiled_chain, updater_);
    chain_.spoiled_chain = false;
    updater_.compareItemWithTasks(chain_.colorForCheck, board_);

    holes_.clear();
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        if (board_.pieces(c.row, c.col).isSelected) holes_.push_back(c);
    }
    board_.collectHoles(holes_);
    board_.reset_pieces_numbers();
    board_.rebuildPiece(holes_, updater_, random_);

    // The stars are granted before the fall, so a move with nothing to fall has its stars
    // before the win/lose rule reads them.
    rebuild_.stars = stats_.grant_stars();
    rebuild_.score = stats_.current_score;
    presenter_.rebuilt(rebuild_);

    planFall(board_, fall_);
    presenter_.fall(fall_, wait(Phase::AfterFall));
}

// ---- Steps 8 to 10 -------------------------------------------------------------------------

void MoveEngine::helperActs() {
    if (!hasHelper_) return;
    for (ColorId color : helper_.run()) {
        action_ = HelperAction{};
        action_.color = color;
        action_.kind = helper_.kind;
        switch (helper_.kind) {
        case HelperKind::Dog: action_.item = createModifiedItem(board_, ItemKind::Balloon, random_); break;
        case HelperKind::Raccoon: action_.item = createModifiedItem(board_, ItemKind::Paint, random_); break;
        case HelperKind::Turtle:
            if (turtleMechanic(board_, helper_.power, random_, action_.shots)) {
                action_.points = 250;
                stats_.increaseScores(250);
            }
            break;
        }
        presenter_.helperActed(action_);
    }
}

void MoveEngine::after_pieces_falling() {
    helperActs();
    board_.reset_pieces_numbers();
    field_touch_ = true;
    presenter_.moveEnded(stats_);
    // The per-level piece counts were raised once, by the count of the move.
    clearAfterMove(true);
    winOrLose();
}

void MoveEngine::clearAfterMove(bool full_move) {
    chain_.clear();
    hint_counter_ = 0;
    if (full_move) analyzer_.able_moves.clear();
    for (int i = 0; i < CELL_COUNT; ++i) {
        Cell c = cellAt(i);
        Item& item = board_.itemAt(c.row, c.col);
        if (!item.isSelected) continue;
        item.isSelected = false;
        item.visible = !item.isDead();
    }
    takenColors_.clear();
    commit_.travel.clear();
    stats_.reset_counters_per_move();
    board_.reset_pieces_numbers();
    balloonsCounter_ = 0;
}

void MoveEngine::winOrLose() {
    switch (stats_.winOrLose()) {
    case WinLose::Continue:
    case WinLose::PlayOn: proceed(Phase::MoveFinder); break;
    case WinLose::AskQuestion:
        state_ = EngineState::Question;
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
    if (state_ != EngineState::Lost || moves <= 0) return;
    stats_.moves_left += moves;
    outcome_.reset();
    state_ = EngineState::Resolving;
    proceed(Phase::MoveFinder);
}

void MoveEngine::finish(LevelOutcome outcome) {
    outcome_ = outcome;
    state_ = outcome == LevelOutcome::Won ? EngineState::Won : EngineState::Lost;
    presenter_.levelEnded(outcome, newStars());
}

void MoveEngine::move_checking() {
    MoveCheck check = analyzer_.move_checking(board_, random_, shuffle_.result);
    switch (check) {
    case MoveCheck::MoveFound:
        state_ = EngineState::WaitingForMove;
        presenter_.touchOn(analyzer_.able_moves);
        break;
    case MoveCheck::Shuffled:
        state_ = EngineState::Shuffling;
        ++shuffles_;
        shuffle_.stir_count = analyzer_.stir_count;
        presenter_.shuffle(shuffle_, wait(Phase::MoveFinder));
        break;
    case MoveCheck::Stuck:
        state_ = EngineState::Stuck;
        presenter_.boardStuck();
        break;
    }
}

} // namespace core
