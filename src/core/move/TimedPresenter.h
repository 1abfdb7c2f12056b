#pragma once

#include "core/move/MovePresenter.h"
#include "core/move/StepTimeline.h"

#include <string>
#include <vector>

namespace core {

// Completes each step after the durations of the board animations, on a virtual
// timeline of its own, and keeps a log of when each step started and ended. Tests use it
// to check the order and timing of a move; the real presenter plays the tweens instead.
class TimedPresenter : public MovePresenter {
public:
    struct Entry {
        std::string step;
        double start = 0;
        double end = 0;
    };

    StepTimeline& timeline() { return timeline_; }
    const std::vector<Entry>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // Tear-down: pending completions are dropped.
    void cancelAll() { timeline_.cancelAll(); }

    // How long a duplicate travels: its delay, the glow step and the travel itself.
    static double travelSeconds(const TravelEntry& entry);
    static double balloonsSeconds(const BalloonsStep& step);
    static double trackSeconds(const TrackStep& step);
    static double appearanceSeconds(const AppearanceStep& step);

    void appearance(const AppearanceStep& step, StepTicket ticket) override;
    void travel(const CommitStep& step, StepTicket ticket) override;
    void balloons(const BalloonsStep& step, StepTicket ticket) override;
    void booster(const BoosterStep& step, StepTicket ticket) override;
    void track(const TrackStep& step, StepTicket ticket) override;
    void fall(const FallStep& step, StepTicket ticket) override;
    void shuffle(const ShuffleStep& step, StepTicket ticket) override;

    void rebuilt(const RebuildStep&) override { note("rebuild"); }
    void helperActed(const HelperAction&) override { note("helper"); }
    void moveEnded(const Stats&) override { note("after fall"); }
    void winQuestion(int) override { note("win question"); }
    void levelEnded(LevelOutcome outcome, bool) override { note(outcome == LevelOutcome::Won ? "won" : "lost"); }
    void touchOn(std::span<const Cell>) override { note("touch on"); }

private:
    void complete(const char* step, double seconds, StepTicket ticket);
    void note(const char* step);

    StepTimeline timeline_;
    std::vector<Entry> log_;
};

} // namespace core
