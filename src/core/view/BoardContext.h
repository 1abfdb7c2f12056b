#pragma once

// What the board's display needs of the running level: its pictures, the board clock on which
// every board tween and particle system runs, the frame clock (counter run-ups, gloss), the
// one-shot timers of the level, a random stream for visual draws only, and optionally the sound
// player and the language texts. The level owns all of them; views only refer to them.

#include "core/view/ViewAssets.h"
#include "platform/runtime/Random.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Juggler;
class TimerGroup;
} // namespace platform

namespace gui {
class LanguageTexts;
class Sound_Manager;
} // namespace gui

namespace core::view {

struct BoardContext {
    const ViewAssets& assets;
    platform::Juggler& boardClock;
    platform::Juggler& frameClock;
    platform::TimerGroup& timers;
    platform::Random& effects;
    gui::Sound_Manager* sound = nullptr;
    const gui::LanguageTexts* texts = nullptr;

    // Plays a sound effect when a sound player is attached.
    void play(std::string_view name) const;
    // The language text of a key, or the key itself without a table.
    std::string text(std::string_view key) const;
};

} // namespace core::view
