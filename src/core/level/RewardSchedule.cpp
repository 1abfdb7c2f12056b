/*
 * Works out the reward sequence as plain numbers in three stages. `rewardSchedule` compares the
 * stored and earned stars and gives each new star a delay and a key; `coinFlights` turns one
 * star's delay into the times of its coins; `winTime` takes the coins of the last star and finds
 * the moment of the hand-over. The functions share no state.
 */
#include "core/level/RewardSchedule.h"

#include <algorithm>

namespace core {

RewardSchedule rewardSchedule(int storedStars, int earnedStars) {
    RewardSchedule schedule;
    // With 1 stored and 3 earned the counter is 2: the first star is lit from the start, the
    // second gets key 0 at delay 0, and the third gets key 1 at 0.8.
    int counter = earnedStars - storedStars; // showStarsCounter
    if (counter <= 0) return schedule;
    schedule.winAtOnce = false;
    const bool showStarFirst = storedStars < 1;
    const bool showStarSecond = storedStars < 2;
    schedule.litFromStart = {!showStarFirst, !showStarSecond, false};

    const bool comesOn[] = {showStarFirst, showStarSecond, true};
    for (int star = 0; star < RewardTiming::STARS; ++star) {
        // The first star needs only its flag; the others also need a new star still unlit.
        if (!comesOn[star] || (star > 0 && counter <= 0)) continue;
        --counter;
        const int key = int(schedule.lightings.size());
        schedule.lightings.push_back(
            {star, RewardTiming::STAR_STEP * key, key, KEY_LANDINGS[std::size_t(key)]});
    }
    return schedule;
}

std::array<CoinFlight, RewardTiming::COINS_PER_STAR> coinFlights(
    double delay, std::span<const double, RewardTiming::COINS_PER_STAR> extras) {
    std::array<CoinFlight, RewardTiming::COINS_PER_STAR> coins;
    for (int i = 0; i < RewardTiming::COINS_PER_STAR; ++i) {
        CoinFlight& coin = coins[std::size_t(i)];
        coin.made = RewardTiming::COIN_INTERVAL * i;
        // With delay 0.8 and extra 0.1, coin 14 is made at 0.7, starts at 1.6 and lands at 2.1.
        coin.start = coin.made + delay + extras[std::size_t(i)];
        coin.landing = coin.start + RewardTiming::COIN_FLIGHT;
    }
    return coins;
}

double winTime(const std::array<CoinFlight, RewardTiming::COINS_PER_STAR>& lastStarCoins) {
    std::array<double, RewardTiming::COINS_PER_STAR> landings;
    std::transform(lastStarCoins.begin(), lastStarCoins.end(), landings.begin(),
                   [](const CoinFlight& coin) { return coin.landing; });
    // The random extras can exceed the 0.05 between coins, so landing order may differ from making
    // order.
    std::sort(landings.begin(), landings.end());
    return landings[RewardTiming::HANDOVER_LANDING - 1] + RewardTiming::WIN_DELAY;
}

} // namespace core
