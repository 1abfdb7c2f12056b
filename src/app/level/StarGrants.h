#pragma once

// What a won level grants for stars the player did not have before: a key and 50 game coins
// for each star above the stored ones. Stars at or below the stored ones grant nothing, so a
// replay never pays twice for the same star.

namespace app {

struct StarGrants {
    int keys = 0;
    int gameCoins = 0;
    friend bool operator==(const StarGrants&, const StarGrants&) = default;
};

inline constexpr int kCoinsPerNewStar = 50;

constexpr StarGrants starGrants(int storedStars, int earnedStars) {
    const int fresh = earnedStars > storedStars ? earnedStars - storedStars : 0;
    return {fresh, fresh * kCoinsPerNewStar};
}

} // namespace app
