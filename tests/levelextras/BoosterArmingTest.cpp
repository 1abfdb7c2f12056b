// The booster bar's arming state machine as a table of taps: what is armed after each tap,
// the rocket's aim and icon turn, which buttons' animations stop and start, and the board's
// booster mode and hit inset.

#include "core/level/BoosterArming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

// The selection numbers run from 1 to 5, which leaves 0 free to mean that no booster is meant,
// both in the expected rows and in the reported change.
constexpr int ROCKET = 1, DYNAMITE = 2, MAGNET = 3, RAINBOW = 4, MIXER = 5;

struct After {
    int armed;          // selection number armed, 0 for none
    int state;          // booster_state
    std::string_view kind;
    double inset;
    // Numbers of the buttons whose animation ends and begins with this tap, 0 for none. Aiming the
    // rocket again names it in both, as its animation restarts; a first tap stops nothing and a
    // disarming tap starts nothing.
    int stopped, started;
};

TEST(BoosterArming, TapSequencesArmDisarmAndAimAsTheBarShows) {
    const double armed = BoosterArming::ARMED_INSET, off = BoosterArming::DISARMED_INSET;
    struct Case {
        const char* name;
        std::vector<int> taps;
        // Needs one row per tap, since the loop runs over the taps and reads this list at the same
        // index.
        std::vector<After> after;
    };
    // Only the rocket has four states before it disarms; the other boosters go off on their second
    // tap. Switching boosters starts the new one at state 1, so a rocket left at state 2 is back
    // at 1 after the rainbow bomb.
    const Case cases[] = {
        {"five taps on the rocket: up, right, down, left, off",
         {ROCKET, ROCKET, ROCKET, ROCKET, ROCKET},
         {{ROCKET, 1, "rocket_sound", armed, 0, ROCKET},
          {ROCKET, 2, "rocket_sound", armed, ROCKET, ROCKET},
          {ROCKET, 3, "rocket_sound", armed, ROCKET, ROCKET},
          {ROCKET, 4, "rocket_sound", armed, ROCKET, ROCKET},
          {0, 0, "default", off, ROCKET, 0}}},
        {"dynamite, then the rocket twice",
         {DYNAMITE, ROCKET, ROCKET},
         {{DYNAMITE, 1, "dynamite_sound", armed, 0, DYNAMITE},
          {ROCKET, 1, "rocket_sound", armed, DYNAMITE, ROCKET},
          {ROCKET, 2, "rocket_sound", armed, ROCKET, ROCKET}}},
        {"magnet, mixer, mixer",
         {MAGNET, MIXER, MIXER},
         {{MAGNET, 1, "magnet", armed, 0, MAGNET},
          {MIXER, 1, "mixer_sound", armed, MAGNET, MIXER},
          {0, 0, "default", off, MIXER, 0}}},
        {"the rocket aimed right, then the rainbow bomb, then the rocket from up again",
         {ROCKET, ROCKET, RAINBOW, ROCKET},
         {{ROCKET, 1, "rocket_sound", armed, 0, ROCKET},
          {ROCKET, 2, "rocket_sound", armed, ROCKET, ROCKET},
          {RAINBOW, 1, "rainbow_bomb_sound", armed, ROCKET, RAINBOW},
          {ROCKET, 1, "rocket_sound", armed, RAINBOW, ROCKET}}},
        {"a booster disarmed, then armed again",
         {DYNAMITE, DYNAMITE, DYNAMITE},
         {{DYNAMITE, 1, "dynamite_sound", armed, 0, DYNAMITE},
          {0, 0, "default", off, DYNAMITE, 0},
          {DYNAMITE, 1, "dynamite_sound", armed, 0, DYNAMITE}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoosterArming bar;
        // A bar nobody has tapped holds the default inset, while a disarming tap is checked
        // against DISARMED_INSET.
        EXPECT_EQ(bar.piece_quad_intent, BoosterArming::DEFAULT_INSET);
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "after tap " << i + 1);
            const ArmingChange change = bar.set_booster_number(c.taps[i]);
            const After& want = c.after[i];
            // The number is read only while the bar is armed, so the table does not fix what it
            // holds after a disarming tap.
            EXPECT_EQ(bar.armed() ? bar.boosters_number : 0, want.armed);
            // Despite its name, the counter is expected to hold the selection number, not a count
            // of taps: after three taps on the rocket it is still 1.
            EXPECT_EQ(bar.click_counter, want.armed);
            EXPECT_EQ(bar.booster_activator, want.armed != 0);
            EXPECT_EQ(bar.booster_state, want.state);
            EXPECT_EQ(bar.current_booster, want.kind);
            EXPECT_EQ(bar.piece_quad_intent, want.inset);
            EXPECT_EQ(change.stopped, want.stopped);
            EXPECT_EQ(change.armed, want.started);
        }
    }
}

TEST(BoosterArming, TheRocketIconTurnsClockwiseWithItsAim) {
    BoosterArming bar;
    std::vector<float> turns;
    for (int i = 0; i < 5; ++i) {
        bar.set_booster_number(ROCKET);
        // States 1 to 4 turn the icon by 0, 90, 180 and 270 degrees. The fifth tap disarms, and
        // state 0 brings the icon upright again.
        turns.push_back(rocketRotation(bar.booster_state));
    }
    EXPECT_EQ(turns, (std::vector<float>{0, 90, 180, 270, 0}));
}

TEST(BoosterArming, AUseEndsBoosterModeWithTheDefaultInset) {
    BoosterArming bar;
    bar.set_booster_number(ROCKET);
    bar.set_booster_number(ROCKET);
    ASSERT_EQ(bar.aim(), RocketAim::Right);
    ASSERT_EQ(bar.slot(), BoosterSlot::Rocket);
    // Using the booster ends the mode from any aim reached so far, here state 2, without tapping
    // through the remaining ones.
    const ArmingChange change = bar.used();
    EXPECT_EQ(change.stopped, ROCKET);
    EXPECT_FALSE(bar.armed());
    EXPECT_FALSE(bar.booster_activator);
    EXPECT_EQ(bar.click_counter, 0);
    EXPECT_EQ(bar.boosters_number, 0);
    EXPECT_EQ(bar.booster_state, 0);
    EXPECT_EQ(bar.current_booster, "default");
    EXPECT_EQ(bar.piece_quad_intent, BoosterArming::DEFAULT_INSET);
    // The next tap on the rocket arms it from up again.
    bar.set_booster_number(ROCKET);
    EXPECT_EQ(bar.aim(), RocketAim::Up);
}

TEST(BoosterArming, NumbersOutsideTheBarChangeNothing) {
    BoosterArming bar;
    bar.set_booster_number(MAGNET);
    // Both neighbours of the range 1 to 5 and a negative number are tried with the magnet armed,
    // so that an ignored tap can be told from a disarming one.
    for (int n : {0, 6, -1}) {
        const ArmingChange change = bar.set_booster_number(n);
        EXPECT_EQ(change.stopped, 0);
        EXPECT_EQ(change.armed, 0);
        EXPECT_EQ(bar.boosters_number, MAGNET);
    }
}

} // namespace
} // namespace core
