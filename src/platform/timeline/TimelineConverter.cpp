/*
 * Runs each conversion as its own std::async task and keeps its future and both callbacks in
 * jobs_. The task turns exceptions into an Outcome with a null bundle and the message; poll()
 * moves ready jobs out and calls back on its caller's thread. jobs_ has no lock, so the methods
 * belong on one thread.
 */
#include "platform/timeline/TimelineConverter.h"

#include <chrono>

#include "platform/timeline/TimelineBundle.h"

namespace platform {

TimelineConverter::~TimelineConverter() {
    for (auto& job : jobs_)
        if (job.result.valid()) job.result.wait();
}

void TimelineConverter::convert(std::vector<std::uint8_t> bytes, std::string label, Success onSuccess, Failure onError) {
    // Without std::launch::async the task could be deferred; wait_for would then report deferred,
    // not ready, and poll() would pass the job over each time.
    auto result = std::async(std::launch::async, [bytes = std::move(bytes), label = std::move(label)]() -> Outcome {
        try {
            return {TimelineBundle::fromZip(bytes, label), {}};
        } catch (const std::exception& e) {
            return {nullptr, e.what()};
        }
    });
    jobs_.push_back({std::move(result), std::move(onSuccess), std::move(onError)});
}

void TimelineConverter::poll() {
    // Finished jobs leave the list before their callbacks run, since a callback may start
    // another conversion.
    std::vector<Job> finished;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        // A zero timeout asks without blocking the frame.
        if (it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            finished.push_back(std::move(*it));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& job : finished) {
        Outcome outcome = job.result.get();
        if (outcome.bundle) {
            if (job.onSuccess) job.onSuccess(std::move(outcome.bundle));
        } else if (job.onError) {
            job.onError(outcome.error);
        }
    }
}

void TimelineConverter::finishAll() {
    for (auto& job : jobs_) job.result.wait();
    poll();
}

} // namespace platform
