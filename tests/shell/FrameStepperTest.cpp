/*
 * Steps frames by hand on a virtual clock and checks how far time moves, which timers come due,
 * and in what order the parts of a frame run. The fixture hands one clock to both the timer queue
 * and the stepper, so a single step moves time for both. The last test takes a step on the real
 * clock, where only bounds can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/shell/FrameStepper.h"

using namespace platform;

namespace {

// Records, in order, what each part of a frame saw.
class Recorder : public Animatable {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void advanceTime(double seconds) override { log_.push_back("juggler " + std::to_string(seconds)); }

private:
    std::vector<std::string>& log_;
};

class FrameStepperTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the clock has to stay above the timer queue, and
    // everything else above the stepper that is given it.
    Clock clock = Clock::virtualAt(1'000'000);
    TimerQueue timers{clock};
    Juggler juggler;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100.0f, 100.0f);
    FrameStepper stepper{clock, timers, juggler, *stage};
};

TEST_F(FrameStepperTest, ATimerDueAtHalfASecondFiresInFrameThirty) {
    uint64_t firedIn = 0;
    // The count does not yet include the running frame while timers fire: the callback sees 29 in
    // the thirtieth step, hence the + 1.
    timers.after(0.5, [&] { firedIn = stepper.frameCount() + 1; });
    for (int i = 0; i < 29; ++i) stepper.step();
    EXPECT_EQ(firedIn, 0u);
    stepper.step();
    EXPECT_EQ(firedIn, 30u);
    EXPECT_EQ(clock.wallMillis(), 1'000'500);
}

TEST_F(FrameStepperTest, EachFrameRunsClockTimersPollJugglerThenEnterFrame) {
    std::vector<std::string> log;
    // The period equals one step, so the timer is due in the first frame, and the time it logs
    // shows that the clock moves before timers run.
    timers.every(1.0 / 60, [&] { log.push_back("timer at " + std::to_string(clock.nanos())); }, 1);
    stepper.setPoll([&] { log.push_back("poll"); });
    juggler.add(std::make_shared<Recorder>(log));
    auto quad = std::make_shared<Quad>(1.0f, 1.0f);
    quad->addEnterFrameHandler([&](double seconds) { log.push_back("enter frame " + std::to_string(seconds)); });
    stage->addChild(quad);

    EXPECT_DOUBLE_EQ(stepper.step(), 1.0 / 60);
    const std::string step = std::to_string(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"timer at " + std::to_string(Clock::toNanos(1.0 / 60)), "poll",
                                             "juggler " + step, "enter frame " + step}));
    EXPECT_EQ(stepper.frameCount(), 1u);
}

TEST_F(FrameStepperTest, TweensOnTheFrameJugglerFollowVirtualTime) {
    auto quad = std::make_shared<Quad>(1.0f, 1.0f);
    juggler.tween(quad, 1.0, {.to = {{TweenProperty::X, 60.0}}});
    for (int i = 0; i < 30; ++i) stepper.step();
    // 30 frames of 1/60 s are half of the one-second tween, so x is half of 60; the tolerance
    // absorbs rounding summed over the steps.
    EXPECT_NEAR(quad->x(), 30.0f, 1e-3);
    for (int i = 0; i < 30; ++i) stepper.step();
    EXPECT_FLOAT_EQ(quad->x(), 60.0f);
}

TEST(FrameStepperRealTime, AFrameLastsWhatPassedOnTheClock) {
    Clock clock = Clock::real();
    TimerQueue timers{clock};
    Juggler juggler;
    auto stage = std::make_shared<Stage>(10.0f, 10.0f);
    FrameStepper stepper{clock, timers, juggler, *stage};
    const double seconds = stepper.step(123.0); // the virtual step means nothing on real time
    EXPECT_GE(seconds, 0.0);
    EXPECT_LE(seconds, clock.now());
}

} // namespace
