#pragma once

// What the board's display needs of the running level: its pictures, the board clock on which
// every board tween and particle system runs, the frame clock (counter run-ups, gloss), the
// one-shot timers of the level, a random stream for visual draws only, and optionally the sound
// player and the language texts. The level owns all of them; views only refer to them.

#include "core/view/ViewAssets.h"
#include "platform/runtime/Random.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Juggler;
class TimerGroup;
} // namespace platform

namespace core::view {

struct BoardContext {
    const ViewAssets& assets;
    platform::Juggler& boardClock;
    platform::Juggler& frameClock;
    platform::TimerGroup& timers;
    platform::Random& effects;
    // The game's sound player and language table (Sound_Manager::play_FX, the texts of the
    // device's language); left empty, the board is silent and shows the keys themselves.
    std::function<void(std::string_view)> sound{};
    std::function<std::string(std::string_view)> texts{};

    void play(std::string_view name) const;
    std::string text(std::string_view key) const;
};

} // namespace core::view
