#include "platform/runtime/Connectivity.h"

#include <cmath>
#include <stdexcept>

namespace platform {

Connectivity::Connectivity(Http& http, TimerQueue& timers, std::string probeUrl)
    : http_(http), timers_(timers), probeUrl_(std::move(probeUrl)) {}

Connectivity::~Connectivity() { stop(); }

void Connectivity::setInterval(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        throw std::invalid_argument("Connectivity::setInterval: interval must be a positive number of seconds");
    interval_ = seconds;
}

void Connectivity::start(OnReport onReport) {
    stop();
    onReport_ = std::move(onReport);
    running_ = true;
    state_.reset();
    if (probeUrl_.empty()) {
        // Nothing to probe: offline for good. Reported from the timer queue so
        // the report reaches the caller as every later one would, not from start().
        timers_.after(0, [this] { settle(false); });
        return;
    }
    probe();
    timers_.every(interval_, [this] { probe(); });
}

void Connectivity::stop() {
    running_ = false;
    timers_.cancelAll();
    if (inFlight_ != 0) http_.cancel(inFlight_);
    inFlight_ = 0;
}

void Connectivity::probe() {
    if (inFlight_ != 0) return; // the last probe has not answered yet: its answer will do
    HttpRequest request;
    request.url = probeUrl_;
    request.timeoutSeconds = kAnswerLimitSeconds;
    inFlight_ = http_.request(
        std::move(request),
        [this](int status, const std::vector<uint8_t>&) {
            inFlight_ = 0;
            settle(status >= 200 && status < 400);
        },
        [this](const std::string&) {
            inFlight_ = 0;
            settle(false);
        });
}

void Connectivity::settle(bool reachable) {
    if (!running_) return;
    if (state_ == reachable) return;
    state_ = reachable;
    if (onReport_) onReport_(reachable);
}

} // namespace platform
