#pragma once

#include <functional>
#include <string_view>

namespace platform {

// An easing curve maps the linear progress t in [0, 1] to the eased progress; f(0) = 0 and
// f(1) = 1, with overshoot in between for the "back" and "elastic" curves.
using EasingFunction = std::function<double(double)>;
using EasingCurve = double (*)(double);

// The named curves: "linear", "easeIn", "easeOut", "easeInOut", "easeOutIn", "easeInBack",
// "easeOutBack", "easeInOutBack", "easeOutInBack", "easeInElastic", "easeOutElastic",
// "easeInOutElastic", "easeOutInElastic", "easeInBounce", "easeOutBounce", "easeInOutBounce",
// "easeOutInBounce". Names are exact (case matters).
// Returns nullptr for an unknown name.
EasingCurve findEasing(std::string_view name);

// As findEasing, but an unknown name is a programming error in the caller's code: throws
// std::invalid_argument naming the curve, so a misspelt name fails loudly in the first test.
EasingCurve easingByName(std::string_view name);

} // namespace platform
