/*
 * Checks a clock in its two forms. A virtual clock counts nanoseconds from zero, adds them to a
 * given wall time and moves only through advance(), while a real one follows system time and
 * refuses to be stepped.
 */
#include "platform/runtime/Clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <thread>

using platform::Clock;

TEST(ClockTest, VirtualClockMovesOnlyWhenAdvanced) {
    Clock clock = Clock::virtualAt(1'700'000'000'000);
    EXPECT_TRUE(clock.isVirtual());
    EXPECT_EQ(clock.nanos(), 0);
    EXPECT_EQ(clock.wallMillis(), 1'700'000'000'000);
    clock.advance(2.5);
    EXPECT_DOUBLE_EQ(clock.now(), 2.5);
    // 2.5 seconds add 2,500 milliseconds to the starting wall time.
    EXPECT_EQ(clock.wallMillis(), 1'700'000'002'500);
}

TEST(ClockTest, SixtyFrameStepsMakeExactlyOneSecond) {
    // Frame steps must not drift: a timer due at 1 s fires on frame 60, not 61.
    Clock clock = Clock::virtualAt(0);
    for (int frame = 0; frame < 60 * 3600; ++frame) {
        // One step is 16,666,666.67 ns. Rounding each step to 16,666,667 would make 60 of them
        // 1,000,000,020 ns, so the fractions must carry over between steps.
        clock.advance(1.0 / 60);
        if ((frame + 1) % 60 == 0) {
            ASSERT_EQ(clock.nanos(), int64_t{1'000'000'000} * ((frame + 1) / 60)) << frame;
        }
    }
    EXPECT_EQ(clock.wallMillis(), 3'600'000);
}

TEST(ClockTest, VirtualClockRefusesBackwardAndNonFiniteSteps) {
    Clock clock = Clock::virtualAt(0);
    EXPECT_THROW(clock.advance(-0.1), std::invalid_argument);
    EXPECT_THROW(clock.advance(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(clock.advance(std::numeric_limits<double>::infinity()), std::invalid_argument);
    // A refused step leaves the time as it was; a step of zero is allowed.
    EXPECT_EQ(clock.nanos(), 0);
    clock.advance(0);
    EXPECT_EQ(clock.nanos(), 0);
}

TEST(ClockTest, RealClockFollowsSystemTimeAndCannotBeStepped) {
    using namespace std::chrono;
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    Clock clock = Clock::real();
    EXPECT_FALSE(clock.isVirtual());
    EXPECT_THROW(clock.advance(1), std::logic_error);
    const double t0 = clock.now();
    std::this_thread::sleep_for(milliseconds(5));
    EXPECT_GT(clock.now(), t0);
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(clock.wallMillis(), before);
    // The wall time is read after the upper bound was taken, so it may already be a millisecond
    // later.
    EXPECT_LE(clock.wallMillis(), after + 1);
}
