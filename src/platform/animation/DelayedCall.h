#pragma once

#include <functional>

#include "platform/animation/Animatable.h"

namespace platform {

// Calls a function once `delay` seconds of its clock have passed, or every `delay` seconds
// for `repeatCount` times (0 = forever). A call due exactly at a frame's end, within
// kTimeEpsilon, fires in that frame. A long frame that spans several intervals fires once per
// interval it spans.
class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> callback, double delay, int repeatCount = 1);

    // The call will not fire again; its juggler lets go of it at the next advance.
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

    void advanceTime(double seconds) override;
    bool isExpired() const override { return cancelled_ || complete_; }

    double delay() const { return delay_; }
    // Seconds since the last firing (or since the start).
    double currentTime() const { return currentTime_; }
    int repeatCount() const { return repeatCount_; }
    bool isComplete() const { return complete_; }

private:
    std::function<void()> callback_;
    double delay_;
    int repeatCount_;  // firings left, counting the next one; 0 = forever
    double currentTime_ = 0.0;
    bool complete_ = false;
    bool cancelled_ = false;
};

} // namespace platform
