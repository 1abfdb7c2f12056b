/*
 * Turns each waiting step into a duration and a timer. The step methods work out the seconds, and
 * complete logs the planned start and end and schedules the ticket's answer; notices are logged
 * with no length. No ticket is answered until the timeline is advanced, not even for a step of 0
 * seconds.
 */
#include "core/move/TimedPresenter.h"

#include "core/level/BoosterSchedule.h"

#include <algorithm>

namespace core {
namespace {

constexpr double kGlow = VELOCITY;       // the duplicate's glow step
constexpr double kFlight = VELOCITY * 3; // its travel
constexpr double kRiverReentry = 0.2;    // piece_move_time
constexpr double kShuffle = 1.0;
constexpr double kAppearance = 1.0;      // piece_appearance_time

} // namespace

// A delay of 0.28 gives 0.28 + 0.14 + 0.42 = 0.84 seconds.
double TimedPresenter::travelSeconds(const TravelEntry& entry) { return entry.delay + kGlow + kFlight; }

double TimedPresenter::balloonsSeconds(const BalloonsStep& step) {
    if (step.carrier < 0) return 0;
    const BalloonFlight& flight = step.flights[std::size_t(step.carrier)];
    // An empty list has to leave here, since size() - 1 below would wrap to a huge unsigned
    // number. Three copies, the last without delay, take 2 x 0.14 + 0.56 = 0.84 seconds.
    if (flight.copies.empty()) return 0;
    // Step i starts 0.14 i s after the flight; the last step's copy carries the move on.
    return VELOCITY * double(flight.copies.size() - 1) + travelSeconds(flight.copies.back());
}

double TimedPresenter::trackSeconds(const TrackStep& step) {
    bool reentry = std::any_of(step.records.begin(), step.records.end(),
                               [](const TrackRecord& r) { return r.transition; });
    // The extra time is added once, however many records are transitions: 0.14 or 0.34 seconds in
    // total.
    return VELOCITY + (reentry ? kRiverReentry : 0.0);
}

double TimedPresenter::appearanceSeconds(const AppearanceStep& step) {
    if (step.delays.empty()) return 0;
    return *std::max_element(step.delays.begin(), step.delays.end()) + kAppearance;
}

void TimedPresenter::note(const char* step) { log_.push_back({step, timeline_.now(), timeline_.now()}); }

void TimedPresenter::complete(const char* step, double seconds, StepTicket ticket) {
    // The logged end is the planned one: cancelAll drops the timer but leaves this entry in the
    // log.
    log_.push_back({step, timeline_.now(), timeline_.now() + seconds});
    timeline_.after(seconds, [ticket] { ticket.done(); });
}

void TimedPresenter::appearance(const AppearanceStep& step, StepTicket ticket) {
    complete("appearance", appearanceSeconds(step), ticket);
}

void TimedPresenter::travel(const CommitStep& step, StepTicket ticket) {
    // The last entry is the carrier, so its time decides even if another entry would end later.
    complete("travel", step.travel.empty() ? 0 : travelSeconds(step.travel.back()), ticket);
}

void TimedPresenter::balloons(const BalloonsStep& step, StepTicket ticket) {
    complete("balloons", balloonsSeconds(step), ticket);
}

void TimedPresenter::booster(const BoosterStep& step, StepTicket ticket) {
    // The last duplicate carries the move on; with nothing to travel (the mixer) it waits.
    const bool idle = step.stirred || step.travel.empty();
    complete("booster", idle ? BOOSTER_IDLE : step.travel.back().start + travelSeconds(step.travel.back()), ticket);
}

void TimedPresenter::track(const TrackStep& step, StepTicket ticket) { complete("track", trackSeconds(step), ticket); }

void TimedPresenter::fall(const FallStep& step, StepTicket ticket) { complete("fall", step.duration, ticket); }

void TimedPresenter::shuffle(const ShuffleStep& step, StepTicket ticket) {
    complete("shuffle", step.result.stir_anim.empty() ? 0 : kShuffle, ticket);
}

} // namespace core
