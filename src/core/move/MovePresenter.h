#pragma once

#include "core/move/MoveSteps.h"

#include <cstdint>
#include <span>

namespace core {

class MoveEngine;

// The presenter's handle on one waiting step: `done()` when the step's carrier animation
// has ended. A ticket of a step the engine no longer waits for (the level closed, a
// stale animation) does nothing.
class StepTicket {
public:
    StepTicket() = default;
    StepTicket(MoveEngine* engine, std::uint64_t id) : engine_(engine), id_(id) {}
    void done() const;
    std::uint64_t id() const { return id_; }

private:
    MoveEngine* engine_ = nullptr;
    std::uint64_t id_ = 0;
};

// The chain being drawn, for gauges, pulses and links.
enum class ChainChange : std::uint8_t { Started, Added, SteppedBack, Cancelled, Committed };

// Shows what the move engine did. Waiting steps take a ticket; the defaults complete at
// once, so the base class is the headless presenter. Notices need no answer.
class MovePresenter {
public:
    virtual ~MovePresenter() = default;

    // Waiting steps, in the order of a move.
    virtual void appearance(const AppearanceStep&, StepTicket ticket) { ticket.done(); }
    virtual void travel(const CommitStep&, StepTicket ticket) { ticket.done(); }
    virtual void balloons(const BalloonsStep&, StepTicket ticket) { ticket.done(); }
    virtual void booster(const BoosterStep&, StepTicket ticket) { ticket.done(); }
    virtual void track(const TrackStep&, StepTicket ticket) { ticket.done(); }
    virtual void fall(const FallStep&, StepTicket ticket) { ticket.done(); }
    virtual void shuffle(const ShuffleStep&, StepTicket ticket) { ticket.done(); }

    // Notices.
    virtual void chainChanged(ChainChange, Cell) {}
    virtual void rebuilt(const RebuildStep&) {}
    virtual void helperActed(const HelperAction&) {}
    virtual void moveEnded(const Stats&) {}
    virtual void winQuestion(int /*bonus*/) {}
    virtual void levelEnded(LevelOutcome, bool /*newStars*/) {}
    // Moves were added after a loss; `movesLeft` is the new count.
    virtual void movesAdded(int /*movesLeft*/) {}
    virtual void touchOn(std::span<const Cell> /*hint*/) {}
    virtual void showHint(std::span<const Cell> /*hint*/) {}
    virtual void boardStuck() {}
};

// Completes every step at once: `resolve(chain)` runs a whole move synchronously.
using HeadlessPresenter = MovePresenter;

} // namespace core
