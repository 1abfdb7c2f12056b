// The move engine's steps from the commit to the end of the fall: the taken pieces,
// damage beside the chain, balloons, boosters, the track, the count and the refill.
#include "core/move/MoveEngine.h"

#include "core/level/BoosterSchedule.h"

#include "core/move/FallPlan.h"
#include "core/move/HelperItems.h"

#include <algorithm>
#include <array>
#include <bit>

namespace core {

// ---- Commit and travel, before Phase::BlockHelper ------------------------------------

void MoveEngine::take(Cell cell, bool select, TravelEntry* entry) {
    Item& item = board_.itemAt(cell.row, cell.col);
    bool fresh = select && !item.isSelected();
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
    // The chain's cells sorted, instead of a look at every cell of the board.
    std::array<int, CELL_COUNT> inChain;
    std::size_t count = 0;
    for (Cell c : chain_.path_for_return) inChain[count++] = cellIndex(c.row, c.col);
    std::sort(inChain.begin(), inChain.begin() + std::ptrdiff_t(count));
    for (std::size_t k = 0; k < count; ++k) {
        Cell c = cellAt(inChain[k]);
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

// ---- Phase::BlockHelper: helper items and balloons; booster moves -----------------------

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
        balloon.movePath() = flight.path;
        for (const BalloonStep& step : flight.path) {
            Cell cell{step.row, step.col};
            if (board_.blockers(cell.row, cell.col).type == BlockerKind::Spoiled) chain_.spoiled_chain = true;
            TravelEntry copy;
            // A cell taken already (by the chain or an earlier step) shows only a transparent copy.
            copy.visible = !board_.pieces(cell.row, cell.col).isSelected();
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

bool MoveEngine::beginBoosterMove() {
    if (!touchOn() || chain_.code != 0) return false;
    state_ = EngineState::Resolving;
    ++stats_.current_move;
    takenColors_.clear();
    booster_.travel.clear();
    booster_.hits.clear();
    booster_.walls.clear();
    booster_.hitTimes.clear();
    booster_.wallTimes.clear();
    booster_.stirred = false;
    booster_.stir.clear();
    return true;
}

void MoveEngine::takeForBooster(Cell c, bool takeIt, const BoosterTravelTime& time) {
    const Item& item = board_.pieces(c.row, c.col);
    TravelEntry entry;
    if (takeIt && !item.isDead() && !item.isSelected()) {
        take(c, true, &entry);
        entry.delay = time.delay;
        travelOf(entry, false);
    } else {
        // Nothing is taken here: a copy no one sees keeps the duplicates in step with the way.
        entry.taken = TakenEntry{c.row, c.col, double(cellX(c.col)), double(cellY(c.row)), NO_COLOR, ItemState::Default};
        entry.visible = false;
        entry.delay = VELOCITY * 2 / 3;
    }
    entry.duplicate = int(booster_.travel.size());
    entry.start = time.start;
    entry.travels = time.travels;
    booster_.travel.push_back(entry);
}

bool MoveEngine::boosterMove(std::span<const Cell> cells, double effectSeconds) {
    if (!beginBoosterMove()) return false;
    for (Cell c : cells) {
        if (!onBoard(c.row, c.col)) continue;
        if (auto hit = blocker_destroyer(board_, rules_, c, false, booster_.walls)) booster_.hits.push_back(*hit);
        const Item& item = board_.pieces(c.row, c.col);
        if (board_.obstacles(c.row, c.col) != Obstacle::Default || item.isDead() || item.isSelected()) continue;
        takeForBooster(c, true, {effectSeconds, 0, true});
    }
    booster_.hitTimes.assign(booster_.hits.size(), 0.0);
    booster_.wallTimes.assign(booster_.walls.size(), 0.0);
    presenter_.booster(booster_, wait(Phase::BlockTransporter));
    return true;
}

bool MoveEngine::boosterMove(const BoosterPlan& plan) {
    if (!beginBoosterMove()) return false;
    // Each struck cell breaks as the effect passes it: the rocket's step over it, the blast.
    const auto wayIndex = [&plan](Cell c) {
        const auto at = std::find(plan.destroy_way.begin(), plan.destroy_way.end(), c);
        return at == plan.destroy_way.end() ? std::size_t(0) : std::size_t(at - plan.destroy_way.begin());
    };
    for (Cell c : plan.hit) {
        if (!onBoard(c.row, c.col)) continue;
        const double when = boosterBreakTime(plan.slot, wayIndex(c));
        if (auto hit = blocker_destroyer(board_, rules_, c, true, booster_.walls)) {
            booster_.hits.push_back(*hit);
            booster_.hitTimes.push_back(when);
        }
        booster_.wallTimes.resize(booster_.walls.size(), when);
    }
    if (!plan.destroy_way.empty()) {
        // One duplicate a way cell, so duplicate i is the one of way cell i.
        const std::size_t n = plan.destroy_way.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Cell c = plan.destroy_way[i];
            const bool taken = std::find(plan.take.begin(), plan.take.end(), c) != plan.take.end();
            takeForBooster(c, taken, boosterTravelTime(plan.slot, i, n, taken));
        }
    } else {
        std::vector<Cell> taken;
        for (Cell c : plan.take) {
            if (!onBoard(c.row, c.col)) continue;
            const Item& item = board_.pieces(c.row, c.col);
            if (!item.isDead() && !item.isSelected()) taken.push_back(c);
        }
        for (std::size_t i = 0; i < taken.size(); ++i)
            takeForBooster(taken[i], true, boosterTravelTime(plan.slot, i, taken.size(), true));
    }
    if (plan.stir) {
        stir_pieces(board_, random_, booster_.stir);
        booster_.stirred = true;
    }
    presenter_.booster(booster_, wait(Phase::BlockTransporter));
    return true;
}

// ---- Phase::BlockTransporter: the track ------------------------------------------------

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

// ---- Phase::BlockRebuild: the count, the refill and the fall ------------------------------

void MoveEngine::block_rebuild() {
    rebuild_.spoiled = chain_.spoiled_chain;
    stats_.decreaseTasks(takenColors_, chain_.spoiled_chain, updater_, rebuild_.tasks);
    chain_.spoiled_chain = false;
    updater_.compareItemWithTasks(chain_.colorForCheck, board_);

    // The selected cells in row-major order; every item is numbered by its cell already
    // (items keep their numbers as they move), so nothing is renumbered before the refill.
    holes_.clear();
    for (CellMask left = board_.selectedCells(); left != 0; left &= left - 1)
        holes_.push_back(cellAt(std::countr_zero(left)));
    board_.collectHoles(holes_);
    board_.rebuildPiece(holes_, updater_, random_);

    // The stars are granted before the fall, so a move with nothing to fall has its stars
    // before the win/lose rule reads them.
    stats_.grant_stars(rebuild_.stars);
    rebuild_.score = stats_.current_score;
    presenter_.rebuilt(rebuild_);

    planFall(board_, fall_);
    presenter_.fall(fall_, wait(Phase::AfterFall));
}

// ---- Phase::AfterFall: the helper, the clean-up, the win/lose rule -------------------------

void MoveEngine::helperActs() {
    if (!hasHelper_) return;
    mechanicHandler_->run(helper_, {board_, stats_, random_},
                          [this](const HelperAction& action) { presenter_.helperActed(action); });
}

void MoveEngine::after_pieces_falling() {
    helperActs();
    field_touch_ = true;
    presenter_.moveEnded(stats_);
    // The per-level piece counts were raised once, by the count of the move. The helper's
    // changes leave every item numbered by its cell (items keep their numbers as they move).
    clearAfterMove(true);
    winOrLose();
}

void MoveEngine::clearAfterMove(bool full_move) {
    chain_.clear();
    hint_counter_ = 0;
    if (full_move) analyzer_.able_moves.clear();
    for (CellMask left = board_.selectedCells(); left != 0; left &= left - 1) {
        const Cell c = cellAt(std::countr_zero(left));
        board_.deselect(c.row, c.col);
        Item& item = board_.itemAt(c.row, c.col);
        item.visible = !item.isDead();
    }
    takenColors_.clear();
    commit_.travel.clear();
    stats_.reset_counters_per_move();
    balloonsCounter_ = 0;
}

} // namespace core
