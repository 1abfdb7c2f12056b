#include "platform/shell/FramePacer.h"

#include <algorithm>

namespace platform {

void FramePacer::setFrameRate(int framesPerSecond) {
    const int rate = std::max(1, framesPerSecond);
    if (rate != rate_) started_ = false; // the old schedule means nothing at the new rate
    rate_ = rate;
}

double FramePacer::delayBeforeNextFrame(double now) {
    if (!started_) {
        // The frame that just ran started about now: the next one is a period away.
        started_ = true;
        nextStart_ = now + period();
    } else if (now >= nextStart_ + period()) {
        // A whole period behind (a long frame, a stall): start the next frame at once and
        // keep the rhythm from there instead of rushing through the missed frames.
        nextStart_ = now;
    }
    const double delay = std::max(0.0, nextStart_ - now);
    nextStart_ += period();
    return delay;
}

} // namespace platform
