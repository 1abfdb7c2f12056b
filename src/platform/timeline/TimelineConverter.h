#pragma once

// Turns bundle bytes into TimelineBundles off the main thread. Each conversion runs on a thread
// of its own; its result waits until poll(), which the main loop calls once a frame, hands it to
// the success or the error callback there, so no game state is touched off the main thread.
// Conversions finish in any order; each calls exactly one of its callbacks, once.
//
// The converter must outlive its conversions' callbacks; destroying it waits for the threads
// still running and calls nothing more.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class TimelineBundle;

class TimelineConverter {
public:
    using Success = std::function<void(std::shared_ptr<TimelineBundle> bundle)>;
    using Failure = std::function<void(const std::string& message)>;

    TimelineConverter() = default;
    ~TimelineConverter();
    TimelineConverter(const TimelineConverter&) = delete;
    TimelineConverter& operator=(const TimelineConverter&) = delete;

    // Starts converting; `label` names the bundle in error messages.
    void convert(std::vector<std::uint8_t> bytes, std::string label, Success onSuccess, Failure onError);

    // Hands every finished conversion to its callback.
    void poll();
    // Waits for every conversion started so far, then polls (tools and tests).
    void finishAll();
    // Conversions whose callback has not run yet.
    std::size_t pending() const { return jobs_.size(); }

private:
    struct Outcome {
        std::shared_ptr<TimelineBundle> bundle;
        std::string error;
    };
    struct Job {
        std::future<Outcome> result;
        Success onSuccess;
        Failure onError;
    };

    std::vector<Job> jobs_;
};

} // namespace platform
