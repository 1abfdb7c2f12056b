#include "platform/animation/Easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// The classic Penner curves. Each raw curve is wrapped by `pinned` so that the end points are
// exact: 1.70158 + 1 - 1.70158 is not exactly 1 in floating point, and a tween must land on
// its end value.

constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

double linear(double t) { return t; }
double easeIn(double t) { return t * t * t; }
double easeOut(double t) {
    const double u = t - 1.0;
    return u * u * u + 1.0;
}

double easeInBack(double t) { return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot); }
double easeOutBack(double t) {
    const double u = t - 1.0;
    return u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1.0;
}

// The elastic curves only approach their ends, so they are held there explicitly; combined
// curves rely on that at the half-way point.
double easeInElastic(double t) {
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    const double u = t - 1.0;
    const double shift = kElasticPeriod / 4.0;
    return -std::pow(2.0, 10.0 * u) * std::sin((u - shift) * (2.0 * std::numbers::pi) / kElasticPeriod);
}
double easeOutElastic(double t) {
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    const double shift = kElasticPeriod / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - shift) * (2.0 * std::numbers::pi) / kElasticPeriod) + 1.0;
}

double easeOutBounce(double t) {
    constexpr double k = 7.5625;
    constexpr double p = 2.75;
    if (t < 1.0 / p) return k * t * t;
    if (t < 2.0 / p) {
        t -= 1.5 / p;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / p) {
        t -= 2.25 / p;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / p;
    return k * t * t + 0.984375;
}
double easeInBounce(double t) { return 1.0 - easeOutBounce(1.0 - t); }

// First half along `first`, second half along `second`, each squeezed into half the time.
template <EasingCurve first, EasingCurve second>
double combined(double t) {
    if (t < 0.5) return 0.5 * first(2.0 * t);
    return 0.5 * second(2.0 * t - 1.0) + 0.5;
}

template <EasingCurve curve>
double pinned(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return curve(t);
}

struct NamedCurve {
    std::string_view name;
    EasingCurve curve;
};

constexpr std::array kCurves{
    NamedCurve{"linear", pinned<linear>},
    NamedCurve{"easeIn", pinned<easeIn>},
    NamedCurve{"easeOut", pinned<easeOut>},
    NamedCurve{"easeInOut", pinned<combined<easeIn, easeOut>>},
    NamedCurve{"easeOutIn", pinned<combined<easeOut, easeIn>>},
    NamedCurve{"easeInBack", pinned<easeInBack>},
    NamedCurve{"easeOutBack", pinned<easeOutBack>},
    NamedCurve{"easeInOutBack", pinned<combined<easeInBack, easeOutBack>>},
    NamedCurve{"easeOutInBack", pinned<combined<easeOutBack, easeInBack>>},
    NamedCurve{"easeInElastic", pinned<easeInElastic>},
    NamedCurve{"easeOutElastic", pinned<easeOutElastic>},
    NamedCurve{"easeInOutElastic", pinned<combined<easeInElastic, easeOutElastic>>},
    NamedCurve{"easeOutInElastic", pinned<combined<easeOutElastic, easeInElastic>>},
    NamedCurve{"easeInBounce", pinned<easeInBounce>},
    NamedCurve{"easeOutBounce", pinned<easeOutBounce>},
    NamedCurve{"easeInOutBounce", pinned<combined<easeInBounce, easeOutBounce>>},
    NamedCurve{"easeOutInBounce", pinned<combined<easeOutBounce, easeInBounce>>},
};

} // namespace

EasingCurve findEasing(std::string_view name) {
    for (const NamedCurve& entry : kCurves)
        if (entry.name == name) return entry.curve;
    return nullptr;
}

EasingCurve easingByName(std::string_view name) {
    if (EasingCurve curve = findEasing(name)) return curve;
    throw std::invalid_argument("unknown easing curve \"" + std::string(name) + "\"");
}

} // namespace platform
