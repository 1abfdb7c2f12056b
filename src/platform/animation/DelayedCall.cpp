#include "platform/animation/DelayedCall.h"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/AnimationTime.h"

namespace platform {

DelayedCall::DelayedCall(std::function<void()> callback, double delay, int repeatCount)
    : callback_(std::move(callback)), delay_(std::max(0.0, delay)), repeatCount_(repeatCount) {
    if (repeatCount < 0) throw std::invalid_argument("delayed call: repeat count must be 0 (forever) or more");
}

void DelayedCall::advanceTime(double seconds) {
    if (isExpired()) return;
    currentTime_ += std::max(0.0, seconds);
    while (!isExpired() && timeReached(currentTime_, delay_)) {
        const bool last = repeatCount_ == 1;
        if (last) {
            complete_ = true;
        } else {
            if (repeatCount_ > 1) --repeatCount_;
            // An interval of (nearly) zero fires once per advance instead of without end.
            currentTime_ = delay_ > kTimeEpsilon ? currentTime_ - delay_ : 0.0;
        }
        if (callback_) {
            std::function<void()> call = callback_;  // the callback may cancel or drop us
            call();
        }
        if (delay_ <= kTimeEpsilon) break;
    }
}

} // namespace platform
