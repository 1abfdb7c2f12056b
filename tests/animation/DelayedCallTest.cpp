/*
 * Feeds time by hand into delayed and repeating calls and checks on which advance they fire. Some
 * cases go through a Juggler that holds the call, others advance a DelayedCall directly; no real
 * clock takes part. Callbacks write to local counters captured by reference, which the checks read
 * after the advances.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "animation/FakeTarget.h"
#include "platform/animation/Juggler.h"

using platform::Juggler;
using testing_animation::kFrame;

namespace {

// The frame (1-based, 1/60 s steps) on which a call delayed by `delay` fires.
int firingFrame(double delay) {
    auto juggler = std::make_shared<Juggler>();
    int fired = -1;
    int frame = 0;
    juggler->delayCall([&] { fired = frame; }, delay);
    while (fired < 0 && frame < 1000) {
        // Counted up before the advance because the callback reads `frame` during it: a zero delay
        // gives 1, not 0. The cap of 1000 ends the loop with -1 for a call that does not fire.
        ++frame;
        juggler->advanceTime(kFrame);
    }
    return fired;
}

TEST(DelayedCall, FiresOnTheFrameThatReachesItsDelay) {
    // Board timings are multiples of 0.14 s: 8.4 frames means frame 9, not 8 or 10.
    struct Case {
        double delay;
        int frame;
    };
    const Case cases[] = {
        {0.0, 1},       {0.07, 5},       {0.14, 9},       {0.14 * 2, 17},   {0.14 * 3, 26},
        {0.14 * 4, 34}, {0.14 * 5, 42},  {0.14 * 2 / 3, 6}, {0.5, 30},      {1.0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        EXPECT_EQ(firingFrame(c.delay), c.frame);
    }
}

TEST(DelayedCall, WholeFrameDelaysFireExactlyOnTheirFrameDespiteDrift) {
    // Adding 1/60 k times drifts from k / 60.0, so the comparison inside the call needs a
    // tolerance; without one some calls would come a frame late.
    for (int k = 1; k <= 180; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(firingFrame(k / 60.0), k);
    }
}

TEST(DelayedCall, RepeatCallFiresEveryIntervalTheGivenNumberOfTimes) {
    auto juggler = std::make_shared<Juggler>();
    std::vector<int> frames;
    int frame = 0;
    // Due times are 8.4, 16.8 and 25.2 frames. The remainder carries over; restarting at each
    // firing would give 9, 18, 27.
    juggler->repeatCall([&] { frames.push_back(frame); }, 0.14, 3);
    for (frame = 1; frame <= 60; ++frame) juggler->advanceTime(kFrame);
    EXPECT_EQ(frames, (std::vector<int>{9, 17, 26}));
    EXPECT_TRUE(juggler->isEmpty());
}

TEST(DelayedCall, LongFrameFiresOncePerIntervalItSpans) {
    int fired = 0;
    platform::DelayedCall call([&] { ++fired; }, 0.1, 0);
    // Spans 0.1, 0.2 and 0.3; the 0.05 left over counts towards the fourth firing. The count of 0
    // sets no end.
    call.advanceTime(0.35);
    EXPECT_EQ(fired, 3);
    call.advanceTime(0.05);
    EXPECT_EQ(fired, 4);
}

TEST(DelayedCall, ZeroIntervalRepeatFiresOncePerAdvance) {
    int fired = 0;
    platform::DelayedCall call([&] { ++fired; }, 0.0, 0);
    call.advanceTime(kFrame);
    call.advanceTime(kFrame);
    EXPECT_EQ(fired, 2);
}

TEST(DelayedCall, CancelledHandleNeverFiresAndLeavesTheJuggler) {
    auto juggler = std::make_shared<Juggler>();
    int fired = 0;
    auto byCancel = juggler->delayCall([&] { ++fired; }, 0.1);
    auto byRemove = juggler->delayCall([&] { ++fired; }, 0.1);
    juggler->advanceTime(0.05);
    byCancel->cancel();
    juggler->remove(byRemove);
    juggler->advanceTime(0.1);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(juggler->isEmpty());
}

TEST(DelayedCall, RepeatingCallMayCancelItselfFromItsCallback) {
    auto juggler = std::make_shared<Juggler>();
    int fired = 0;
    // Declared ahead of the callback, which captures it by reference and uses it after the
    // assignment below.
    std::shared_ptr<platform::DelayedCall> call;
    call = juggler->repeatCall(
        [&] {
            if (++fired == 2) call->cancel();
        },
        0.1);
    for (int i = 0; i < 10; ++i) juggler->advanceTime(0.1);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(juggler->contains(call));
}

TEST(DelayedCall, NegativeRepeatCountIsRejected) {
    EXPECT_THROW(platform::DelayedCall([] {}, 1.0, -2), std::invalid_argument);
}

} // namespace
