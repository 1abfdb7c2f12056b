/*
 * Steps the booster selection on each tap and clears it after a use. A tap first releases the
 * earlier selection, then advances the state, and the new state decides between arming and
 * disarming. For the rocket, repeated taps give states 1, 2, 3, 4 and then 0, which disarms;
 * another booster goes 1, then 0.
 */
#include "core/level/BoosterArming.h"

namespace core {

ArmingChange BoosterArming::set_booster_number(int n) {
    ArmingChange change;
    if (n < 1 || n > BOOSTER_SLOTS) return change;
    if (boosters_number != 0) {
        change.stopped = boosters_number;
        current_booster = NONE;
        // Switching boosters starts afresh: from a rocket at aim 3 to slot number 3, the state
        // goes 0, then 1, and the change reports 1 stopped and 3 armed.
        if (n != boosters_number) booster_state = 0;
    }
    if (n == int(BoosterSlot::Rocket) + 1) booster_state = (booster_state + 1) % 5;
    else booster_state = booster_state == 0 ? 1 : 0;
    current_booster = BOOSTERS[std::size_t(n - 1)].kind;
    boosters_number = n;

    if (n != click_counter || booster_state > 0) {
        change.armed = n;
        click_counter = n;
        booster_activator = true;
        piece_quad_intent = ARMED_INSET;
        return change;
    }
    change.stopped = n;
    click_counter = 0;
    boosters_number = 0;
    booster_activator = false;
    piece_quad_intent = DISARMED_INSET;
    current_booster = NONE;
    return change;
}

ArmingChange BoosterArming::used() {
    // The selection number is read here, before the reset below clears it.
    ArmingChange change{boosters_number, 0};
    booster_activator = false;
    click_counter = 0;
    piece_quad_intent = DEFAULT_INSET;
    current_booster = NONE;
    booster_state = 0;
    boosters_number = 0;
    return change;
}

float rocketRotation(int booster_state) {
    switch (booster_state) {
    case 2: return 90;
    case 3: return 180;
    case 4: return 270;
    default: return 0;
    }
}

} // namespace core
