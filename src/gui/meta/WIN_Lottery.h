#pragma once

// The keys wallet. Keys open mystery boxes; a debit is refused with a toast when the balance
// is short, so the caller's action never runs on keys the player does not have. (The mystery
// boxes' window itself joins this class with its own feature.)

#include <functional>

#include "gui/meta/MetaContext.h"
#include "gui/meta/Wallet.h"

namespace gui {

class WIN_Lottery {
public:
    explicit WIN_Lottery(MetaContext& context)
        : wallet("keys", 5, context.random, context.record), context_(context) {}

    Wallet wallet;
    std::int32_t keysA() const { return wallet.counter().A; }
    std::int32_t keysB() const { return wallet.counter().B; }

    void keysPlus(int n) { wallet.plus(n); }
    // Below n keys: the toast "THE KEYS ARE ENDED" and nothing changes (false). Otherwise n keys
    // are debited, `result` runs, then the wallet's update.
    bool keysMinus(int n, const std::function<void()>& result);

private:
    MetaContext& context_;
};

} // namespace gui
