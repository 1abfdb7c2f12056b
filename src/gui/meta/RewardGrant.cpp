/*
 * Credits a reward to the matching wallet or booster slot and then plays its fly-up, using the
 * picture lookup as the test for accepted kinds.
 */
#include "gui/meta/RewardGrant.h"

#include "gui/MenuAnimations.h"
#include "gui/meta/Wallet.h"

namespace gui {

std::string RewardGrant::picture(const std::string& kind, const char* keysKind) {
    if (kind == "game") return "resource_gameCoins";
    if (kind == "prem") return "resource_premCoins";
    if (kind == keysKind) return "resource_key";
    if (kind.size() == 6 && kind.starts_with("boost") && kind[5] >= '1' && kind[5] <= '5') {
        return std::string("booster") + kind[5];
    }
    return {};
}

bool RewardGrant::grant(const std::string& kind, int amount, platform::Point from, const char* keysKind) const {
    const std::string shown = picture(kind, keysKind);
    // Rejecting here leaves wallets and stock untouched.
    if (shown.empty()) return false;
    // The booster slot comes from the picture's last digit: "boost3" gives "booster3", so slot 2.
    if (kind == "game") targets_.coins.plus(amount);
    else if (kind == "prem") targets_.gold.plus(amount);
    else if (kind == keysKind) targets_.keys.plus(amount);
    else if (addAmount) addAmount(shown.back() - '1', amount);
    targets_.animations.getReward(shown, from, amount);
    return true;
}

} // namespace gui
