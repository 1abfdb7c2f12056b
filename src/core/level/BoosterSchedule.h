#pragma once

// When a booster's effect plays its parts on the board, in seconds after the booster's use, as
// the booster effects draw them: the start of each duplicate's travel (with the delay of its own
// glow step) and the breaking of each cell it passes. The move engine gives these to the
// presenter, so the timed and the real presenter end a booster move at the same moment.

#include "core/level/BoosterCells.h"
#include "core/move/MoveSteps.h"

#include <cstddef>

namespace core {

// The rocket flies one cell a base step.
inline constexpr double ROCKET_STEP = VELOCITY;
// The dynamite fades in (0.07 s), swells (0.5 s) and shrinks (0.4 s), then blasts.
inline constexpr double DYNAMITE_BLAST = 0.07 + 0.5 + 0.4;
// The magnet fades in (0.5 s) and charges (0.5 s); its pull starts the travel 0.5 s later.
inline constexpr double MAGNET_PULL = 0.5 + 0.5 + 0.5;
// The rainbow bomb's taken pieces glow one after another.
inline constexpr double RAINBOW_FIRST = VELOCITY;
inline constexpr double RAINBOW_STEP = 0.075;
// A booster move with nothing to travel (the mixer) goes on after this.
inline constexpr double BOOSTER_IDLE = 1.0;

struct BoosterTravelTime {
    double start = 0;     // when the travel starts
    double delay = 0;     // the delay it gives the travel (kept by a travel to a task box only)
    bool travels = true;  // false: the duplicate stays, unseen, until the carrier clears the layer
};

// Duplicate `index` of `count` (way order for the rocket and the dynamite, taken order for the
// others); `taken`: whether its cell's item was taken. The last always travels: it carries.
inline BoosterTravelTime boosterTravelTime(BoosterSlot slot, std::size_t index, std::size_t count, bool taken) {
    const bool last = index + 1 == count;
    switch (slot) {
    case BoosterSlot::Rocket: return {ROCKET_STEP * double(index), 0, taken || last};
    case BoosterSlot::Dynamite: return {DYNAMITE_BLAST, 0, true};
    case BoosterSlot::Magnet: return {MAGNET_PULL, 0, true};
    case BoosterSlot::RainbowBomb: return {0, RAINBOW_FIRST + RAINBOW_STEP * double(index), true};
    case BoosterSlot::Mixer: break;
    }
    return {};
}

// When the obstacles of way cell `wayIndex` break: at the end of the rocket's step over it, at
// the dynamite's blast; at once for the others.
inline double boosterBreakTime(BoosterSlot slot, std::size_t wayIndex) {
    if (slot == BoosterSlot::Rocket) return ROCKET_STEP * double(wayIndex + 1);
    if (slot == BoosterSlot::Dynamite) return DYNAMITE_BLAST;
    return 0;
}

} // namespace core
