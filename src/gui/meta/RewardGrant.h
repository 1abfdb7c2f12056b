#pragma once

// The grant of a reward code "<kind>_<amount>" with its fly-up: coins, gold and keys to their
// wallets, "boost1" to "boost5" to the booster stock of slots 0 to 4. The daily rewards and the
// mystery-box draw call keys "key", the store's packs "keys"; each user names its own, and a
// kind it does not accept grants nothing.

#include <functional>
#include <string>

#include "platform/display/Geometry.h"

namespace gui {

class MenuAnimations;
class Wallet;

class RewardGrant {
public:
    struct Targets {
        Wallet& coins;
        Wallet& gold;
        Wallet& keys;
        MenuAnimations& animations;
    };

    explicit RewardGrant(Targets targets) : targets_(targets) {}

    // `addAmount` of `Booster_Manager`; set by the owner.
    std::function<void(int slot, int units)> addAmount;

    // Grants `amount` of `kind` and shows its fly-up from `from`; false (nothing granted) for a
    // kind outside coins, gold, `keysKind` and the five boosters.
    bool grant(const std::string& kind, int amount, platform::Point from, const char* keysKind = "key") const;

    // The picture of a kind's fly-up ("resource_gameCoins", "booster3", ...); "" for none.
    static std::string picture(const std::string& kind, const char* keysKind = "key");

private:
    Targets targets_;
};

} // namespace gui
