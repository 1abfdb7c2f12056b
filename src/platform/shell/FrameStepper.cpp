#include "platform/shell/FrameStepper.h"

#include <algorithm>

#include "platform/animation/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"

namespace platform {

FrameStepper::FrameStepper(Clock& clock, TimerQueue& timers, Juggler& frameJuggler, Stage& stage)
    : clock_(clock), timers_(timers), juggler_(frameJuggler), stage_(stage), lastNow_(clock.now()) {}

double FrameStepper::advanceClock(double virtualSeconds) {
    if (clock_.isVirtual()) {
        // Animations get the exact step, not a difference of rounded clock readings, so a
        // virtual run gives the same frames on every machine.
        clock_.advance(virtualSeconds);
        lastNow_ = clock_.now();
        return virtualSeconds;
    }
    const double now = clock_.now();
    const double seconds = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    return seconds;
}

double FrameStepper::step(double virtualSeconds) {
    const double seconds = advanceClock(virtualSeconds);
    timers_.update();
    if (poll_) poll_();
    juggler_.advanceTime(seconds);
    stage_.advanceFrame(seconds);
    ++frames_;
    return seconds;
}

} // namespace platform
