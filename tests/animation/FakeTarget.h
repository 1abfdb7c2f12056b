/*
 * Gives tween tests a target whose properties are plain numbers, and the frame length they advance
 * by.
 */
#pragma once

#include <array>
#include <vector>

#include "platform/animation/TweenTarget.h"

namespace testing_animation {

// A tween target with one plain slot per property, recording every write.
class FakeTarget : public platform::TweenTarget {
public:
    double tweenGet(platform::TweenProperty property) const override { return values[index(property)]; }
    void tweenSet(platform::TweenProperty property, double value) override {
        values[index(property)] = value;
        writes.push_back({property, value});
    }
    // Direct access for tests: a start value set through here does not appear in `writes`.
    double& operator[](platform::TweenProperty property) { return values[index(property)]; }

    struct Write {
        platform::TweenProperty property;
        double value;
    };
    // Indexed by the enum's numeric value without a bounds check, so a property numbered 8 or
    // higher needs a larger array.
    std::array<double, 8> values{};
    std::vector<Write> writes;

private:
    static std::size_t index(platform::TweenProperty property) { return static_cast<std::size_t>(property); }
};

inline constexpr double kFrame = 1.0 / 60.0;

} // namespace testing_animation
