#pragma once

// The timing of the level-passed reward sequence, with no display: which of the three stars
// show lit from the start, which come on in this sequence and when, where each new star's key
// lands, when each of its fifteen coins is made, starts and lands, and when the sequence hands
// over to the level controller's `win`. Times are seconds; a star's times count from the
// moment the new stars start to come on (the third star's arrival).

#include <array>
#include <span>
#include <vector>

namespace core {

struct RewardPlace {
    float x = 0;
    float y = 0;
    float rotation = 0; // degrees
};

// One star that comes on in this sequence.
struct StarLighting {
    int star = 0;        // 0 first, 1 second, 2 third
    double delay = 0;    // after the switching on began
    int key = 0;         // the k-th key flown in this sequence
    RewardPlace landing; // where that key comes to rest
};

struct RewardSchedule {
    // No new star: `win` runs at once and nothing is shown.
    bool winAtOnce = true;
    // Stars earned in an earlier play: lit from the start, never switched on, their keys unseen.
    std::array<bool, 3> litFromStart{};
    std::vector<StarLighting> lightings; // in the order first, second, third
};

// One coin of a star's stream.
struct CoinFlight {
    double made = 0;    // made at alpha 0
    double start = 0;   // starts fading in and flying
    double landing = 0; // lands in the bag
};

struct RewardTiming {
    static constexpr int STARS = 3;
    static constexpr double BACKDROP_FADE = 0.5;
    static constexpr double BACKDROP_ALPHA = 0.9;
    static constexpr double STAR_FLIGHT = 0.4;
    static constexpr double HOLDER_FLIGHT = 0.3;
    // From `showRewards` to the first new star coming on: the backdrop, then the stars' flight.
    static constexpr double SWITCH_ON = BACKDROP_FADE + STAR_FLIGHT;
    static constexpr double STAR_STEP = 0.8;
    static constexpr double STAR_GROW = 0.4;
    static constexpr double STAR_BURST = 0.3;
    static constexpr double KEY_FLIGHT = 1.5;
    static constexpr double KEY_TURN = 1.0;
    static constexpr int COINS_PER_STAR = 15;
    static constexpr double COIN_INTERVAL = 0.05;
    static constexpr double COIN_EXTRA_MAX = 0.1; // the random extra start delay lies in [0, this]
    static constexpr double COIN_FADE = 0.1;
    static constexpr double COIN_FLIGHT = 0.5;
    static constexpr double HEAP_RISE_TIME = 1.3;
    static constexpr float HEAP_RISE = 33;
    static constexpr double BAG_PULSE = 0.15;
    // The landing after which the hand-over is counted (the fourteenth, not the fifteenth).
    static constexpr int HANDOVER_LANDING = 14;
    static constexpr double WIN_DELAY = 1.5;
};

// The key landing places, in the order flown.
inline constexpr std::array<RewardPlace, 3> KEY_LANDINGS{{{310, 972, -35}, {390, 945, -60}, {210, 957, -5}}};

// `storedStars`: the level's stars in the player record before this play; `earnedStars`: this play's.
RewardSchedule rewardSchedule(int storedStars, int earnedStars);

// The coins of a star that comes on after `delay`, each with its random extra start delay.
std::array<CoinFlight, RewardTiming::COINS_PER_STAR> coinFlights(
    double delay, std::span<const double, RewardTiming::COINS_PER_STAR> extras);

// When `win` runs, counted like the star times: the hand-over landing of the last star's coins
// plus the final delay.
double winTime(const std::array<CoinFlight, RewardTiming::COINS_PER_STAR>& lastStarCoins);

} // namespace core
