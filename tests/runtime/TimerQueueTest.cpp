/*
 * Drives a timer queue by hand on a virtual clock and checks what fires, in which order and in
 * which update. Each step advances the clock and then updates the queue, and callbacks append
 * names to a shared record that the test compares afterwards. The tests pin down deadline order,
 * catching up after a long frame, cancelling from inside a callback, and the rule that timers
 * scheduled by a callback wait for the next update. The last tests put a TimerGroup on the same
 * queue and check that it cancels its own timers and leaves the others.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerGroup.h"
#include "platform/runtime/TimerQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Clock;
using platform::TimerGroup;
using platform::TimerId;
using platform::TimerQueue;
using ::testing::ElementsAre;

namespace {

// A virtual clock, a queue on it, and a record of what fired.
struct TimerFixture : ::testing::Test {
    Clock clock = Clock::virtualAt(0);
    // Works on the clock above, which must therefore be declared first: step moves the clock and
    // update sees the new time without being told.
    TimerQueue timers{clock};
    std::vector<std::string> fired;

    // The name is captured by value, since the callback runs long after the argument is gone.
    std::function<void()> record(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
    // The clock moves first, so a timer that falls due within this step fires in this step and not
    // in the next one.
    void step(double seconds) {
        clock.advance(seconds);
        timers.update();
    }
};

} // namespace

TEST_F(TimerFixture, DueTimersFireInDeadlineOrderWithTiesFirstInFirstOut) {
    // Added out of deadline order, with three timers sharing 0.1, so neither insertion order nor
    // deadline alone would give the expected result.
    timers.after(0.3, record("c"));
    timers.after(0.1, record("a1"));
    timers.after(0.2, record("b"));
    timers.after(0.1, record("a2"));
    timers.after(0.1, record("a3"));
    step(0.05);
    EXPECT_TRUE(fired.empty());
    step(1.0); // all due in one update: still deadline order
    EXPECT_THAT(fired, ElementsAre("a1", "a2", "a3", "b", "c"));
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST_F(TimerFixture, TimerFiresOnTheFrameItsDeadlineIsReached) {
    timers.after(1.0, record("one second"));
    int frames = 0;
    // Sixty additions of 1.0 / 60 need not give exactly 1.0 in floating point, yet the timer has
    // to fire in frame 60 and not 61. The bound of 100 ends the loop if it does not fire at all.
    while (fired.empty() && frames < 100) {
        step(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
}

TEST_F(TimerFixture, CancelledTimerNeverFires) {
    const TimerId keep = timers.after(0.1, record("keep"));
    const TimerId drop = timers.after(0.1, record("drop"));
    EXPECT_TRUE(timers.cancel(drop));
    // Cancel returns true only while the timer is pending, so a second call reports false. The id
    // 0 belongs to no timer, which makes it usable as an initial value.
    EXPECT_FALSE(timers.cancel(drop));
    EXPECT_FALSE(timers.cancel(0));
    EXPECT_TRUE(timers.isPending(keep));
    step(1);
    EXPECT_THAT(fired, ElementsAre("keep"));
    EXPECT_FALSE(timers.isPending(keep));
    EXPECT_FALSE(timers.cancel(keep)); // already fired
}

TEST_F(TimerFixture, CallbackCancelsATimerDueInTheSameUpdate) {
    TimerId victim = 0;
    // Captures victim by reference because its id is not known until the second timer has been
    // added.
    timers.after(0.1, [&] {
        fired.push_back("killer");
        timers.cancel(victim);
    });
    victim = timers.after(0.2, record("victim"));
    // Makes both timers due in one update. The one at 0.1 runs first and cancels the one at 0.2,
    // so the queue may not settle in advance what it will fire.
    step(1);
    EXPECT_THAT(fired, ElementsAre("killer"));
}

TEST_F(TimerFixture, RepeatingTimerCancelsItselfFromItsCallback) {
    int count = 0;
    TimerId self = 0;
    self = timers.every(0.1, [&] {
        // The id is assigned when every returns, which is before the first update can run this
        // callback. Ten steps follow, but the third call ends the timer.
        if (++count == 3) timers.cancel(self);
    });
    for (int i = 0; i < 10; ++i) step(0.1);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(timers.isPending(self));
}

TEST_F(TimerFixture, CallbackCanScheduleTimersButTheyWaitForTheNextUpdate) {
    // A callback that re-arms itself at zero delay must not spin inside one update.
    std::function<void()> rearm = [&] {
        fired.push_back("tick");
        // Zero delay means due at once, but the new timer waits for the next update. Three updates
        // therefore give three ticks; firing it in the same update would never end.
        timers.after(0, rearm);
    };
    timers.after(0, rearm);
    timers.update();
    timers.update();
    timers.update();
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimerFixture, CallbackScheduledTimerFiresInOrderAtItsDeadline) {
    timers.after(0.1, [&] {
        fired.push_back("first");
        timers.after(0.1, record("scheduled by first"));
    });
    // The first step reaches 0.1, fires "first" and adds a timer for 0.2. The second step reaches
    // 0.2 and finds 0.15 and 0.2 due, so "second" comes before the timer added later.
    timers.after(0.15, record("second"));
    step(0.1);
    step(0.1);
    EXPECT_THAT(fired, ElementsAre("first", "second", "scheduled by first"));
}

TEST_F(TimerFixture, RepeatingTimerFiresCountTimesThenStops) {
    int count = 0;
    // The third argument is the number of firings. They fall at 0.5, 1.0 and 1.5, and the seven
    // steps after that add nothing.
    const TimerId id = timers.every(0.5, [&] { ++count; }, 3);
    for (int i = 0; i < 10; ++i) step(0.5);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(timers.isPending(id));
}

TEST_F(TimerFixture, RepeatingTimerCatchesUpOncePerElapsedPeriodInDeadlineOrder) {
    timers.every(1.0, record("repeat"));
    timers.after(2.5, record("one-shot"));
    step(3.2); // a long frame: periods at 1, 2 and 3 s have passed
    // The one-shot at 2.5 falls between the periods at 2 and 3, so a repeating timer has to be put
    // back in order after each firing, not run through its missed periods in one go.
    EXPECT_THAT(fired, ElementsAre("repeat", "repeat", "one-shot", "repeat"));
    fired.clear();
    step(0.8); // keeps its phase: next at 4 s
    EXPECT_THAT(fired, ElementsAre("repeat"));
}

TEST_F(TimerFixture, EndlessRepeatingTimerRunsUntilCancelled) {
    int count = 0;
    // Without a count the timer has no end of its own, and cancel is what stops it.
    const TimerId id = timers.every(0.25, [&] { ++count; });
    for (int i = 0; i < 40; ++i) step(0.25);
    EXPECT_EQ(count, 40);
    timers.cancel(id);
    step(1);
    EXPECT_EQ(count, 40);
}

TEST_F(TimerFixture, InvalidPeriodsAreRefused) {
    // An update fires once per elapsed period, so a period of zero would never be caught up.
    // Refused calls leave nothing in the queue, as the last check shows.
    EXPECT_THROW(timers.every(0, [] {}), std::invalid_argument);
    EXPECT_THROW(timers.every(-1, [] {}), std::invalid_argument);
    EXPECT_THROW(timers.every(1, [] {}, -2), std::invalid_argument);
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST_F(TimerFixture, NegativeDelayFiresAtTheNextUpdate) {
    timers.after(-5, record("late"));
    timers.update();
    EXPECT_THAT(fired, ElementsAre("late"));
}

TEST_F(TimerFixture, CallbackOwningStateSurvivesCancellingItself) {
    // The callback's captures must stay alive while it runs, even though the
    // cancel drops the queue's reference to it.
    auto token = std::make_shared<std::string>("alive");
    TimerId self = 0;
    std::string seen;
    // The token is captured by value, while self and seen are references to locals of the test.
    self = timers.every(0.1, [&, token] {
        timers.cancel(self);
        seen = *token;
    });
    // Leaves the callback's copy as the sole owner. If the cancel destroyed the running callback,
    // the string would be gone before it is read.
    token.reset();
    step(0.1);
    EXPECT_EQ(seen, "alive");
}

TEST_F(TimerFixture, GroupCancelsOnlyItsOwnTimers) {
    timers.after(0.1, record("outside"));
    {
        TimerGroup level(timers);
        level.after(0.1, record("level one-shot"));
        level.every(0.1, record("level repeat"));
        EXPECT_EQ(level.pendingCount(), 2u);
        level.cancelAll();
        EXPECT_EQ(level.pendingCount(), 0u);
        // Still pending at the closing brace, so it is the destructor that has to cancel it.
        level.after(0.2, record("after cancelAll")); // still usable
    } // destructor cancels the rest
    step(1);
    EXPECT_THAT(fired, ElementsAre("outside"));
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST_F(TimerFixture, GroupCancelledFromInsideItsOwnCallback) {
    TimerGroup window(timers);
    window.after(0.1, [&] {
        fired.push_back("close");
        window.cancelAll();
    });
    window.after(0.1, record("same deadline"));
    // Fires at 0.05 and is due again at 0.1, behind "close", which was added earlier. When "close"
    // cancels the group, this second firing and "same deadline" are both dropped.
    window.every(0.05, record("repeat"));
    step(0.1);
    EXPECT_THAT(fired, ElementsAre("repeat", "close"));
}
