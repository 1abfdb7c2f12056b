#pragma once

// The counters' run-up: a whole number shown on the heads-up display counts to a new value in
// 1.5 s with easing "easeOut" on the frame clock, stepping through whole numbers.

#include <functional>
#include <memory>

namespace platform {
class Juggler;
class Tween;
} // namespace platform

namespace core::view {

inline constexpr double COUNTER_SECONDS = 1.5;

// Runs `set` from `from` to `to`; a run-up started on the same `slot` replaces the one before.
void counters_anim(platform::Juggler& frameClock, std::shared_ptr<platform::Tween>& slot, long from, long to,
                   std::function<void(long)> set, std::function<void()> completion = {});

} // namespace core::view
