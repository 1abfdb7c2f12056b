// Work off the main thread: jobs run on the worker, their completions on the thread that polls, in
// the order posted; destroying the work mid-job waits for it and runs no completion.

#include "platform/runtime/BackgroundWork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace {

// A job that waits until the test lets it go, so the test knows what is still running.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
};

TEST(BackgroundWork, JobsRunOffTheCallerAndCompletionsRunInPostedOrderOnlyWhenPolled) {
    platform::BackgroundWork work;
    Gate gate;
    const auto caller = std::this_thread::get_id();
    std::vector<std::string> completed;
    std::vector<std::thread::id> completionThreads;
    auto record = [&](std::string name) {
        return [&, name](std::thread::id ranOn) {
            completed.push_back(name + (ranOn != caller ? " off" : " on the caller"));
            completionThreads.push_back(std::this_thread::get_id());
        };
    };
    work.post([opened = gate.opened] {
        opened.wait();
        return std::this_thread::get_id();
    }, record("slow"));
    work.post([] { return std::this_thread::get_id(); }, record("quick"));

    work.poll();
    EXPECT_TRUE(completed.empty()) << "the first job still runs, and the second's completion waits behind it";
    EXPECT_EQ(work.pending(), 2u);

    gate.open.set_value();
    work.finishAll();
    EXPECT_THAT(completed, ElementsAre("slow off", "quick off"));
    EXPECT_THAT(completionThreads, ElementsAre(caller, caller));
    EXPECT_EQ(work.pending(), 0u);
}

TEST(BackgroundWork, FinishAllAlsoRunsTheJobsThatCompletionsPost) {
    platform::BackgroundWork work;
    std::vector<int> completed;
    work.post([] { return 1; }, [&](int value) {
        completed.push_back(value);
        work.post([] { return 2; }, [&](int next) { completed.push_back(next); });
    });
    work.finishAll();
    EXPECT_THAT(completed, ElementsAre(1, 2));
}

TEST(BackgroundWork, AJobsExceptionReachesThePoll) {
    platform::BackgroundWork work;
    bool completed = false;
    work.post([]() -> int { throw std::runtime_error("broken"); }, [&](int) { completed = true; });
    EXPECT_THROW(work.finishAll(), std::runtime_error);
    EXPECT_FALSE(completed);
}

// The game closing while a bundle unpacks: the running job ends, the waiting one never starts, and
// no completion runs. The running job is let go only when the waiting one is dropped, so the work
// is surely destroyed mid-job.
TEST(BackgroundWork, DestroyedMidJobItDropsTheRestWaitsForTheJobAndRunsNoCompletion) {
    Gate gate;
    std::promise<void> started;
    auto owner = std::make_shared<int>(0);
    int completions = 0;
    bool secondRan = false;
    {
        platform::BackgroundWork work;
        work.post([opened = gate.opened, &started] {
            started.set_value();
            opened.wait();
            return 1;
        }, [&completions, owner](int) { ++completions; });
        const std::shared_ptr<void> opensWhenDropped(nullptr, [&gate](void*) { gate.open.set_value(); });
        work.post([opensWhenDropped, &secondRan] {
            secondRan = true;
            return 2;
        }, [&completions](int) { ++completions; });
        started.get_future().wait();
    }
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(owner.use_count(), 1) << "the completions went with the work";
}

} // namespace
