// The helper's countdowns and its pie gauges: the charge in percent, the sweep and the mask.
#include "core/helper/ChargeGauge.h"
#include "core/move/HelperCharge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace core {
namespace {

TEST(ChargeGauge, RateIsTheChargeAfterTheChangeHeldWithin0And100) {
    struct Case {
        int activation, countdown, delta, rate;
    };
    const Case cases[] = {
        {100, 100, 0, 0},   {100, 77, 1, 24},  {100, 76, 1, 25}, {100, 51, 1, 50},
        {100, 2, 1, 99},    {100, 1, 1, 100},  {100, 0, 1, 100}, // overshoot stays at 100
        {100, 50, -1, 49},  {100, 99, -1, 0},  {100, 100, -5, 0}, // deltas down, never below 0
        {3, 3, 1, 33},      {3, 1, 1, 100},    {10, 10, 4, 40},   {10, -2, 0, 100},
        {0, 0, 1, 100},     // an activation below 1 counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChargeGauge::chargeRate(c.activation, c.countdown, c.delta), c.rate)
            << "A " << c.activation << ", c " << c.countdown << ", delta " << c.delta;
}

TEST(ChargeGauge, SweepDrawsEveryPointOnTheWayOnce) {
    EXPECT_EQ(ChargeGauge::sweepSteps(0, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ChargeGauge::sweepSteps(40, 37), (std::vector<int>{39, 38, 37}));
    EXPECT_TRUE(ChargeGauge::sweepSteps(50, 50).empty());
    EXPECT_EQ(ChargeGauge::sweepSteps(0, 100).size(), 100u); // a full charge turns in 100 steps: 1 s
    EXPECT_EQ(ChargeGauge::sweepSteps(98, 130), (std::vector<int>{99, 100}));
    EXPECT_DOUBLE_EQ(ChargeGauge::fillingRotation(25), -90);
    EXPECT_DOUBLE_EQ(ChargeGauge::fillingRotation(100), -360);
}

TEST(ChargeGauge, MaskPolygonPassesTheCornersInTurn) {
    using P = GaugePoint;
    const P o{0, 0}, right{100, 0}, bottom{0, 100}, left{-100, 0}, top{0, -100};
    struct Case {
        int p;
        std::vector<P> polygon;
    };
    const Case cases[] = {
        {0, {o, right, {100, 0}}},
        {24, {o, right, {4, 96}}},
        {25, {o, right, {0, 100}}},
        {26, {o, right, bottom, {-4, 96}}},
        {50, {o, right, bottom, {-100, 0}}},
        {51, {o, right, bottom, left, {-96, -4}}},
        {99, {o, right, bottom, left, top, {96, -4}}},
        {100, {o, right, bottom, left, top, {100, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChargeGauge::maskPolygon(c.p), c.polygon) << "p " << c.p;
}

// Shoelace area: the mask grows by the same area each point, so the drawn share is exactly p %.
TEST(ChargeGauge, MaskCoversExactlyTheChargedShareOfTheDiamond) {
    const double diamond = 2 * ChargeGauge::RADIUS * ChargeGauge::RADIUS;
    for (int p = 0; p <= 100; ++p) {
        const auto polygon = ChargeGauge::maskPolygon(p);
        double twice = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const GaugePoint& a = polygon[i];
            const GaugePoint& b = polygon[(i + 1) % polygon.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        // Clockwise on screen (y down) is positive.
        EXPECT_NEAR(twice / 2, diamond * p / 100, 1e-9) << "p " << p;
    }
}

HelperEntry entry(bool multicolor, std::vector<HelperGrade> grades) { return {"dog", multicolor, grades, {}}; }

TEST(HelperCharge, CountdownsChargeFromChainedPiecesAndActOncePerColourInColourOrder) {
    HelperCharge helper(entry(true, {{3, 2}}));
    // Red overshoots by two, blue reaches 0 exactly, green stops short, purple is untouched.
    helper.charge(3, 5);
    helper.charge(1, 3);
    helper.charge(2, 2);
    EXPECT_EQ(helper.activation[3], -2);
    EXPECT_EQ(helper.run(), (std::vector<ColorId>{1, 3}));
    // The overshoot is not carried over: both start again from the activation.
    EXPECT_EQ(helper.activation[1], 3);
    EXPECT_EQ(helper.activation[3], 3);
    EXPECT_EQ(helper.activation[2], 1);
    EXPECT_TRUE(helper.run().empty()) << "a colour acts once a move";
}

TEST(HelperCharge, SingleColourHelperChargesFromBlueAlone) {
    HelperCharge helper(entry(false, {{2, 1}}));
    for (ColorId c = 2; c <= COLOR_COUNT; ++c) helper.charge(c, 5);
    EXPECT_TRUE(helper.run().empty());
    helper.charge(1, 2);
    EXPECT_EQ(helper.run(), (std::vector<ColorId>{1}));
}

TEST(HelperCharge, StepBackAndCancelGiveTheChargeBack) {
    HelperCharge helper(entry(true, {{10, 1}}));
    helper.charge(2, 1);
    helper.charge(2, 1);
    helper.charge(2, -2); // a chain of two released without a move
    EXPECT_EQ(helper.activation[2], 10);
    EXPECT_EQ(ChargeGauge::chargeRate(10, 10, 0), 0);
}

TEST(HelperCharge, UpgradeLowersCountdownsToTheNewActivationAndNeverRaisesThem) {
    HelperCharge helper(entry(true, {{8, 1}, {5, 4}}));
    helper.charge(2, 5); // green at 3, the others at 8
    helper.setGrade(1);
    EXPECT_EQ(helper.activationNumber, 5);
    EXPECT_EQ(helper.power, 4);
    EXPECT_EQ(helper.activation[1], 5);
    EXPECT_EQ(helper.activation[2], 3);
    helper.setNewActivation(9);
    EXPECT_EQ(helper.activation[1], 5);
}

TEST(HelperCharge, GradesTheValidatorWouldRefuseStillGiveAWorkingHelper) {
    // No grade at all, activation 0 and a negative power: activation 1, power 0, and a grade
    // past the list changes nothing.
    HelperCharge none(entry(false, {}));
    EXPECT_EQ(none.activationNumber, 1);
    HelperCharge zero(entry(false, {{0, -3}}));
    EXPECT_EQ(zero.activationNumber, 1);
    EXPECT_EQ(zero.power, 0);
    zero.charge(1, 1);
    EXPECT_EQ(zero.run(), (std::vector<ColorId>{1}));
    zero.setGrade(7);
    EXPECT_EQ(zero.grade, 0);
}

} // namespace
} // namespace core
