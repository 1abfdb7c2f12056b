#pragma once

#include "platform/runtime/Http.h"
#include "platform/runtime/TimerGroup.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

class TimerQueue;

// Watches whether the backend can be reached by fetching a probe address now
// and then (a desktop has no network-change events to listen to). The first
// probe's answer is always reported; after that only changes are. The probe
// counts as reachable when the server answers with a status from 200 to 399;
// a refused or unanswered probe, or any other status, counts as unreachable.
// With no probe address the state is reported unreachable once, at start.
class Connectivity {
public:
    using OnReport = std::function<void(bool reachable)>;

    Connectivity(Http& http, TimerQueue& timers, std::string probeUrl);
    ~Connectivity(); // drops a probe in flight
    Connectivity(const Connectivity&) = delete;
    Connectivity& operator=(const Connectivity&) = delete;

    // A probe's answer has its own limit in real time, whatever the interval:
    // the timers may run on virtual time far faster than the network, and a
    // machine under load answers late. While a probe is out no other starts,
    // so a slow answer only delays the next report.
    static constexpr double kAnswerLimitSeconds = 10.0;

    // Time between probes (default 5 s), on the timer queue's clock. A change
    // of interval applies from the next start().
    void setInterval(double seconds);
    double interval() const { return interval_; }

    // Probes at once and then every interval; reports through onReport.
    void start(OnReport onReport);
    void stop();
    bool isRunning() const { return running_; }

    // The last reported state; nothing before the first report.
    std::optional<bool> state() const { return state_; }

private:
    void probe();
    void settle(bool reachable);

    Http& http_;
    TimerGroup timers_;
    std::string probeUrl_;
    OnReport onReport_;
    double interval_ = 5.0;
    bool running_ = false;
    HttpRequestId inFlight_ = 0;
    std::optional<bool> state_;
};

} // namespace platform
