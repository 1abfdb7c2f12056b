/*
 * Checks the easing functions that are looked up by name: their exact ends, known values in
 * between, overshoot and behaviour outside 0 to 1. Each case fetches a curve with easingByName and
 * calls it with a time fraction. findEasing is the lookup that answers null for an unknown name,
 * where easingByName throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/animation/Easing.h"

using platform::easingByName;
using platform::findEasing;

namespace {

const char* const kGameCurves[] = {"linear",        "easeIn",      "easeOut",
                                   "easeInOut",     "easeInBack",  "easeOutBack",
                                   "easeInOutBack", "easeOutInElastic", "easeInBounce"};

TEST(Easing, EveryGameCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const char* name : kGameCurves) {
        SCOPED_TRACE(name);
        const auto curve = easingByName(name);
        // Exact comparison on purpose: a curve that ended a rounding error below 1 would fail.
        EXPECT_EQ(curve(0.0), 0.0);
        EXPECT_EQ(curve(1.0), 1.0);
    }
}

TEST(Easing, SpotValuesOfTheClassicCurves) {
    struct Case {
        const char* name;
        double t;
        double expected;
    };
    // The ease curves are cubic: easeIn at 0.5 is 0.5^3 = 0.125, easeOut mirrors it to 0.875, and
    // easeInOut at 0.25 is half of easeIn at 0.5, 0.0625.
    const Case cases[] = {
        {"linear", 0.25, 0.25},
        {"easeIn", 0.5, 0.125},
        {"easeOut", 0.5, 0.875},
        {"easeInOut", 0.25, 0.0625},
        {"easeInOut", 0.5, 0.5},
        {"easeInOut", 0.75, 0.9375},
        {"easeInBack", 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {"easeOutBack", 0.5, 0.25 * (2.70158 * -0.5 + 1.70158) + 1.0},
        {"easeInOutBack", 0.5, 0.5},
        {"easeInBounce", 0.5, 1.0 - (7.5625 * (0.5 - 1.5 / 2.75) * (0.5 - 1.5 / 2.75) + 0.75)},
        {"easeInBounce", 0.9, 1.0 - 7.5625 * 0.01},
        {"easeOutInElastic", 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(easingByName(c.name)(c.t), c.expected, 1e-12);
    }
}

TEST(Easing, BackCurvesOvershootAndElasticOscillates) {
    const auto outBack = easingByName("easeOutBack");
    EXPECT_GT(outBack(0.6), 1.0);
    EXPECT_GT(outBack(0.8), 1.0);
    const auto inBack = easingByName("easeInBack");
    EXPECT_LT(inBack(0.3), 0.0);
    const auto inOutBack = easingByName("easeInOutBack");
    EXPECT_LT(inOutBack(0.1), 0.0);
    EXPECT_GT(inOutBack(0.9), 1.0);
    // Out-in elastic rings past the half-way level on its way up, then settles before leaving.
    const auto elastic = easingByName("easeOutInElastic");
    EXPECT_GT(elastic(0.1), 0.5);
    EXPECT_NEAR(elastic(0.45), 0.5, 0.01);
}

TEST(Easing, BounceStaysInsideTheUnitRangeAndIsMonotoneBetweenBounces) {
    const auto bounce = easingByName("easeInBounce");
    for (int i = 0; i <= 100; ++i) {
        const double value = bounce(i / 100.0);
        EXPECT_GE(value, 0.0);
        EXPECT_LE(value, 1.0);
    }
    // The last bounce rises from 1 - 1/p to the end without dipping.
    EXPECT_LT(bounce(0.7), bounce(0.8));
    // On the last arc, 1 - 7.5625 * (1 - t)^2, the points 0.7, 0.8 and 0.95 give about 0.319,
    // 0.698 and 0.981.
    EXPECT_LT(bounce(0.8), bounce(0.95));
}

TEST(Easing, CurvesHoldTheirEndsOutsideTheUnitRange) {
    for (const char* name : kGameCurves) {
        SCOPED_TRACE(name);
        // The input is clamped, not extrapolated: the cubic easeIn would otherwise give -0.125 at
        // -0.5.
        EXPECT_EQ(easingByName(name)(-0.5), 0.0);
        EXPECT_EQ(easingByName(name)(1.5), 1.0);
    }
}

TEST(Easing, UnknownNameIsAClearError) {
    EXPECT_EQ(findEasing("easeSideways"), nullptr);
    EXPECT_EQ(findEasing("EaseOutBack"), nullptr);  // names are exact
    // Caught by hand because EXPECT_THROW cannot look at the message, which has to contain the
    // unknown name.
    try {
        easingByName("easeSideways");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("easeSideways"), std::string::npos);
    }
}

} // namespace
