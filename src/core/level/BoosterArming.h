#pragma once

// The booster bar's arming state machine, with no display: which booster a tap on the bar
// selects, the rocket's aim cycling up, right, down, left, then off, and the booster mode and
// hit inset of the board that follow. The buttons only show what it decided.

#include "core/level/BoosterCells.h"

#include <string_view>

namespace core {

// What a tap or a use changed on the buttons: the selection numbers (slot + 1) whose armed
// animation stops and starts, 0 for none.
struct ArmingChange {
    int stopped = 0;
    int armed = 0;
};

class BoosterArming {
public:
    static constexpr double ARMED_INSET = 0;
    static constexpr double DEFAULT_INSET = 135.0 / 5;    // after set-up and a use
    static constexpr double DISARMED_INSET = 135.0 / 7.5; // after disarming unused
    static constexpr std::string_view NONE = "default";

    int boosters_number = 0; // selection number of the selected booster
    int click_counter = 0;   // selection number of the booster armed last
    int booster_state = 0;   // rocket: its aim 1-4; others: 1 while armed; 0 when nothing is armed
    std::string_view current_booster = NONE;
    bool booster_activator = false;
    double piece_quad_intent = DEFAULT_INSET;

    // The arming step for the button with selection number `n` (1 to 5).
    ArmingChange set_booster_number(int n);
    // The armed booster was used: booster mode ends and nothing is selected.
    ArmingChange used();

    bool armed() const { return booster_activator && boosters_number != 0; }
    // The slot of the armed booster; meaningful only while armed.
    BoosterSlot slot() const { return BoosterSlot(boosters_number - 1); }
    RocketAim aim() const { return RocketAim(booster_state); }
};

// The rocket icon's turn for an aim, in degrees clockwise.
float rocketRotation(int booster_state);

} // namespace core
