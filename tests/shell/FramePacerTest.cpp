#include <gtest/gtest.h>

#include "platform/shell/FramePacer.h"

using platform::FramePacer;

namespace {

TEST(FramePacer, SleepsOutTheRestOfEachPeriod) {
    FramePacer pacer(50); // 20 ms frames, exact in binary fractions of tests below
    EXPECT_DOUBLE_EQ(pacer.delayBeforeNextFrame(0.0), 0.02);   // first frame: a full period
    EXPECT_NEAR(pacer.delayBeforeNextFrame(0.025), 0.015, 1e-12); // frame 2 took 5 ms
    EXPECT_NEAR(pacer.delayBeforeNextFrame(0.060), 0.0, 1e-12);   // frame 3 ran late: no sleep
    EXPECT_NEAR(pacer.delayBeforeNextFrame(0.065), 0.015, 1e-12); // back on the 20 ms grid
}

TEST(FramePacer, AWholePeriodBehindRestartsInsteadOfRushing) {
    FramePacer pacer(10);
    pacer.delayBeforeNextFrame(0.0); // next frame at 0.1
    // A stall of a second: start at once, then keep 0.1 s from there, not ten frames at once.
    EXPECT_DOUBLE_EQ(pacer.delayBeforeNextFrame(1.0), 0.0);
    EXPECT_NEAR(pacer.delayBeforeNextFrame(1.01), 0.09, 1e-12);
}

TEST(FramePacer, RateChangesTakeEffectAtOnce) {
    FramePacer pacer(60);
    pacer.delayBeforeNextFrame(0.0);
    pacer.setFrameRate(1);
    EXPECT_EQ(pacer.frameRate(), 1);
    EXPECT_DOUBLE_EQ(pacer.delayBeforeNextFrame(0.01), 1.0);
    pacer.setFrameRate(0); // below 1 counts as 1
    EXPECT_EQ(pacer.frameRate(), 1);
    pacer.setFrameRate(60);
    EXPECT_NEAR(pacer.delayBeforeNextFrame(0.5), 1.0 / 60, 1e-12);
}

} // namespace
