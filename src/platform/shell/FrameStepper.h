#pragma once

// The work of one frame after input, in the order every frame runs it: the clock moves on, due
// timers fire, finished HTTP transfers report, the frame juggler (the frame clock every tween
// runs on) advances, and the stage runs its enter-frame handlers. Drawing follows, in the shell.
//
// Plain logic over the runtime, animation and display objects, so the order is testable on
// virtual time without a window.

#include <cstdint>
#include <functional>

namespace platform {

class Clock;
class Juggler;
class Stage;
class TimerQueue;

class FrameStepper {
public:
    // Polls whatever completes asynchronously (HTTP transfers), once a frame.
    using Poll = std::function<void()>;

    // Virtual clocks move by exactly `virtualStep` each frame unless the caller gives the step;
    // real clocks are read and the frame's seconds are what passed since the last frame.
    FrameStepper(Clock& clock, TimerQueue& timers, Juggler& frameJuggler, Stage& stage);

    void setPoll(Poll poll) { poll_ = std::move(poll); }

    // Runs one frame's work. On a virtual clock, `virtualSeconds` is the step to take.
    // Returns the frame's seconds (what the juggler and the enter-frame handlers were given).
    double step(double virtualSeconds = kVirtualFrame);

    // Frames stepped so far.
    uint64_t frameCount() const { return frames_; }

    static constexpr double kVirtualFrame = 1.0 / 60.0;

private:
    double advanceClock(double virtualSeconds);

    Clock& clock_;
    TimerQueue& timers_;
    Juggler& juggler_;
    Stage& stage_;
    Poll poll_;
    double lastNow_;
    uint64_t frames_ = 0;
};

} // namespace platform
