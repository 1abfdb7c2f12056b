/*
 * Runs single tweens without a juggler, advancing them by hand against a FakeTarget and reading
 * the values they write. The tests cover timing (delay, repeat, reverse, time carried over from a
 * long frame), the written values (exact ends, overshoot, colours) and the life of the target. A
 * tween is first configured through its setters and animate calls, then advanced; it reads its
 * start values when the run begins, not when it is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/FakeTarget.h"
#include "platform/animation/Tween.h"

using platform::Tween;
using platform::TweenProperty;
using testing_animation::FakeTarget;
using testing_animation::kFrame;

namespace {

// Advances in 1/60 s frames; returns the number of frames after which the tween completed.
int runToCompletion(Tween& tween, int maxFrames = 10000) {
    // Counts from 1, so the result is the number of advances made; -1 means the limit was reached
    // first.
    for (int frame = 1; frame <= maxFrames; ++frame) {
        tween.advanceTime(kFrame);
        if (tween.isComplete()) return frame;
    }
    return -1;
}

TEST(Tween, LandsExactlyOnTheEndValueForEveryCurve) {
    const char* curves[] = {"linear",     "easeIn",      "easeOut",       "easeInOut",        "easeInBack",
                            "easeOutBack", "easeInOutBack", "easeOutInElastic", "easeInBounce"};
    for (const char* curve : curves) {
        SCOPED_TRACE(curve);
        auto target = std::make_shared<FakeTarget>();
        (*target)[TweenProperty::X] = 0.1;
        (*target)[TweenProperty::Alpha] = 1.0;
        Tween tween(target, 0.14 * 5, curve);
        tween.animate(TweenProperty::X, 0.7);
        tween.fadeTo(0.3);
        // 0.14 * 5 is 0.7000000000000001 and 42 frames sum to slightly less: still frame 42.
        EXPECT_EQ(runToCompletion(tween), 42);
        EXPECT_EQ(target->values[size_t(TweenProperty::X)], 0.7);
        // Exact on purpose: computing 1.0 + (0.3 - 1.0) in doubles gives 0.30000000000000004, so
        // the last write has to be the end value itself.
        EXPECT_EQ(target->values[size_t(TweenProperty::Alpha)], 0.3);
        EXPECT_EQ(tween.progress(), 1.0);
    }
}

TEST(Tween, StartsOnTheFrameThatReachesItsDelay) {
    struct Case {
        double delay;
        int startFrame;
    };
    // 0.14 s is 8.4 frames and starts on frame 9; 0.15 s is 9 whole frames and starts there too,
    // not on frame 10 through rounding.
    const Case cases[] = {{0.0, 1}, {0.14, 9}, {0.15, 9}, {0.14 * 5, 42}, {0.5, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        auto target = std::make_shared<FakeTarget>();
        Tween tween(target, 1.0);
        tween.setDelay(c.delay);
        tween.animate(TweenProperty::X, 1.0);
        int started = -1;
        for (int frame = 1; frame <= 100 && started < 0; ++frame) {
            // Set anew before each advance so that the callback holds the current frame number by
            // value; `started` leaving -1 ends the loop.
            tween.setOnStart([&started, frame] { started = frame; });
            tween.advanceTime(kFrame);
        }
        EXPECT_EQ(started, c.startFrame);
    }
}

TEST(Tween, ReadsStartValuesWhenItStartsAfterItsDelay) {
    auto target = std::make_shared<FakeTarget>();
    Tween tween(target, 1.0);
    tween.setDelay(0.5);
    tween.animate(TweenProperty::Y, 100.0);
    // Still inside the delay, where the tween must not write to the target at all.
    tween.advanceTime(0.25);
    EXPECT_TRUE(target->writes.empty());
    (*target)[TweenProperty::Y] = 50.0;  // changed during the delay: that is the start value
    tween.advanceTime(0.5);              // 0.25 s into the run
    // A quarter of the way from 50 to 100. A start value read when the tween was built would have
    // been 0 and given 25.
    EXPECT_DOUBLE_EQ(target->values[size_t(TweenProperty::Y)], 62.5);
}

TEST(Tween, EaseOutBackOvershootsTheEndMidWay) {
    auto target = std::make_shared<FakeTarget>();
    Tween tween(target, 0.5, "easeOutBack");
    tween.scaleTo(1.0);
    double highest = 0.0;
    while (!tween.isComplete()) {
        tween.advanceTime(kFrame);
        highest = std::max(highest, target->values[size_t(TweenProperty::Scale)]);
    }
    // The curve peaks near 1.1; the lower limit leaves room for a peak that falls between two
    // frames.
    EXPECT_GT(highest, 1.05);
    EXPECT_EQ(target->values[size_t(TweenProperty::Scale)], 1.0);
}

TEST(Tween, ColorBlendsPerChannel) {
    auto target = std::make_shared<FakeTarget>();
    (*target)[TweenProperty::Color] = double(0xFF0000);
    Tween tween(target, 1.0);
    tween.animate(TweenProperty::Color, double(0x0000FF));
    // Red falls and blue rises to 127.5, each rounded to 0x80. Blending the packed numbers instead
    // would give about 0x7F807F, with green that neither end colour has.
    tween.advanceTime(0.5);
    // Half-way red to blue is a mix of both channels (0x80 each), not the number half-way.
    EXPECT_EQ(int(target->values[size_t(TweenProperty::Color)]), 0x800080);
    tween.advanceTime(0.5);
    EXPECT_EQ(int(target->values[size_t(TweenProperty::Color)]), 0x0000FF);
}

TEST(Tween, ColorOvershootIsClampedPerChannel) {
    auto target = std::make_shared<FakeTarget>();
    (*target)[TweenProperty::Color] = double(0x10F010);
    // The overshoot takes channels past their range: near a factor of 1.1, red and blue would
    // reach 16 - 17.6 = -1.6 and green 240 + 16.5 = 256.5. Unclamped, such values would spill into
    // the neighbouring channels of the packed number.
    Tween tween(target, 1.0, "easeOutBack");
    tween.animate(TweenProperty::Color, double(0x00FF00));
    for (int i = 0; i < 60; ++i) {
        tween.advanceTime(kFrame);
        const int color = int(target->values[size_t(TweenProperty::Color)]);
        EXPECT_GE(color, 0);
        EXPECT_LE(color, 0xFFFFFF);
        EXPECT_LE((color >> 8) & 0xFF, 0xFF);
    }
    EXPECT_EQ(int(target->values[size_t(TweenProperty::Color)]), 0x00FF00);
}

TEST(Tween, NumericSetterRunsFromItsOwnStartWithoutATarget) {
    std::vector<double> seen;
    // A null target is allowed as long as the tween drives setter functions, which bring their own
    // start and end values.
    Tween tween(nullptr, 1.0);
    tween.animate([&](double value) { seen.push_back(value); }, 10.0, 20.0);
    tween.advanceTime(0.5);
    tween.advanceTime(0.5);
    EXPECT_EQ(seen, (std::vector<double>{15.0, 20.0}));
    EXPECT_TRUE(tween.isComplete());
}

TEST(Tween, PropertyWithoutTargetIsAnError) {
    Tween tween(nullptr, 1.0);
    // The error comes when the property is added, not later when the tween would have to read it.
    EXPECT_THROW(tween.animate(TweenProperty::X, 1.0), std::logic_error);
}

TEST(Tween, CallbacksInOrderStartOnceAfterDelayUpdateEachFrameCompleteOnce) {
    auto target = std::make_shared<FakeTarget>();
    std::vector<std::string> log;
    Tween tween(target, 0.1);
    tween.setDelay(0.05);
    tween.animate(TweenProperty::X, 1.0);
    tween.setOnStart([&] { log.push_back("start"); });
    tween.setOnUpdate([&] { log.push_back("update"); });
    tween.setOnComplete([&] { log.push_back("complete"); });
    for (int i = 0; i < 20; ++i) tween.advanceTime(kFrame);
    // Delay 0.05 s = 3 frames: start on frame 3; 0.15 s = frame 9 ends the run.
    const std::vector<std::string> expected = {"start",  "update", "update", "update", "update",
                                               "update", "update", "update", "complete"};
    // Frame 3 gives both the start and the first update, though no run time has passed yet. Frames
    // 3 to 9 make seven updates, and frames 10 to 20 add nothing after completion.
    EXPECT_EQ(log, expected);
}

TEST(Tween, RepeatWithReverseGoesBackAndForthWithRepeatDelay) {
    auto target = std::make_shared<FakeTarget>();
    int repeats = 0;
    int completes = 0;
    Tween tween(target, 1.0);
    tween.animate(TweenProperty::X, 10.0);
    // Three runs in total, the first included. With the pauses they lie at 0 to 1 s, 1.5 to 2.5 s
    // (backwards) and 3 to 4 s.
    tween.setRepeatCount(3);
    tween.setRepeatDelay(0.5);
    tween.setReverse(true);
    tween.setOnRepeat([&] { ++repeats; });
    tween.setOnComplete([&] { ++completes; });

    const auto x = [&] { return target->values[size_t(TweenProperty::X)]; };
    tween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(x(), 5.0);
    tween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(x(), 10.0);
    // onRepeat comes at the end of a run that has another to follow, before the repeat delay, not
    // when the next run starts.
    EXPECT_EQ(repeats, 1);
    tween.advanceTime(0.25);  // inside the repeat delay: nothing moves
    EXPECT_DOUBLE_EQ(x(), 10.0);
    tween.advanceTime(0.5);  // 0.25 s into the backward run
    EXPECT_DOUBLE_EQ(x(), 7.5);
    tween.advanceTime(0.75);
    EXPECT_DOUBLE_EQ(x(), 0.0);
    EXPECT_EQ(repeats, 2);
    tween.advanceTime(1.5);  // delay, then the third run forward
    EXPECT_DOUBLE_EQ(x(), 10.0);
    // The end of the last run calls onComplete in place of onRepeat, so this stays at 2.
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.isComplete());
}

TEST(Tween, LongFrameCarriesOverIntoTheNextRun) {
    auto target = std::make_shared<FakeTarget>();
    int repeats = 0;
    Tween tween(target, 1.0);
    tween.animate(TweenProperty::X, 10.0);
    tween.setRepeatCount(0);  // forever
    tween.setOnRepeat([&] { ++repeats; });
    // Runs end at 1 s and 2 s, and the remaining 0.5 s goes into the third run. Without reverse
    // each run begins again at 0, hence 5.
    tween.advanceTime(2.5);
    EXPECT_EQ(repeats, 2);
    EXPECT_DOUBLE_EQ(target->values[size_t(TweenProperty::X)], 5.0);
    EXPECT_FALSE(tween.isComplete());
}

TEST(Tween, ZeroDurationWritesTheEndOnTheNextAdvance) {
    auto target = std::make_shared<FakeTarget>();
    (*target)[TweenProperty::Alpha] = 1.0;
    Tween tween(target, 0.0);
    tween.fadeTo(0.0);
    tween.setRepeatCount(0);  // a zero-length run repeated forever must not spin
    tween.advanceTime(kFrame);
    EXPECT_EQ(target->values[size_t(TweenProperty::Alpha)], 0.0);
}

TEST(Tween, ResetInsideOnCompleteReusesTheTween) {
    auto target = std::make_shared<FakeTarget>();
    Tween tween(target, 0.5);
    tween.animate(TweenProperty::X, 10.0);
    // The tween is given a new run while it is still reporting the end of the old one, so it must
    // not be marked complete after this callback returns.
    tween.setOnComplete([&] {
        tween.reset(target, 0.5);
        tween.animate(TweenProperty::X, 0.0);
    });
    tween.advanceTime(0.5);
    EXPECT_FALSE(tween.isComplete());
    tween.advanceTime(0.25);
    // The second run starts from the 10 that the first one left and is half-way to 0.
    EXPECT_DOUBLE_EQ(target->values[size_t(TweenProperty::X)], 5.0);
    tween.advanceTime(0.25);
    // Holds because reset also dropped the callback; had it survived, it would have restarted the
    // tween here.
    EXPECT_TRUE(tween.isComplete());
}

TEST(Tween, HoldsItsTargetAliveUntilItEnds) {
    auto target = std::make_shared<FakeTarget>();
    std::weak_ptr<FakeTarget> watch = target;
    auto tween = std::make_shared<Tween>(target, 1.0);
    tween->animate(TweenProperty::X, 5.0);
    // From here on the tween is the target's sole owner.
    target.reset();
    tween->advanceTime(1.0);
    // ASSERT stops the test on failure, since the next line dereferences lock(), which is null for
    // an expired target. A completed tween still holds its target; destroying the tween releases
    // it.
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(watch.lock()->values[size_t(TweenProperty::X)], 5.0);
    tween.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(Tween, CustomTransitionAndBadSettings) {
    auto target = std::make_shared<FakeTarget>();
    Tween tween(target, 1.0, [](double t) { return t * t; });
    tween.animate(TweenProperty::X, 100.0);
    tween.advanceTime(0.5);
    // The function passed in squares the time: 0.5 * 0.5 = 0.25 of 100.
    EXPECT_DOUBLE_EQ(target->values[size_t(TweenProperty::X)], 25.0);
    EXPECT_THROW(tween.setTransition("bouncy"), std::invalid_argument);
    // Negative counts are refused, while 0 is valid and means repeating forever.
    EXPECT_THROW(tween.setRepeatCount(-1), std::invalid_argument);
    EXPECT_THROW(Tween(target, 1.0, "nope"), std::invalid_argument);
}

} // namespace
