#pragma once

// One wallet of the meta-game (coins, gold or keys): a split counter with its field in
// `payInfo`, and the update that follows every credit and debit, in this order:
//   1. the wallet's resource bar button shows the balance as a decimal text;
//   2. coins and gold only: the money windows' balance bar is refreshed;
//   3. the field of `payInfo` is set to the balance;
//   4. `savePayInfo` saves the record and sends `payInfo`.
//
// Loading: the first time a wallet is touched it is credited from zero with the value stored
// in `payInfo` (the field's default when the record has none). The resource bar's load at
// start only runs the update when an earlier credit (free gold answered before the bar was
// built, say) has loaded the wallet already; so that credit is neither lost under the stored
// value nor counted twice.

#include <cstdint>
#include <functional>
#include <string>

#include "gui/meta/MetaRecord.h"
#include "gui/meta/SplitCounter.h"

namespace gui {

class Wallet {
public:
    struct Outputs {
        // The resource bar button's text; unset until the bar is built.
        std::function<void(const std::string& text)> showOnButton;
        // The money windows' balance bar; unset for keys.
        std::function<void()> refreshBalanceBar;
    };

    Wallet(std::string field, std::int64_t fallback, platform::Random& random, MetaRecord& record);

    void plus(int n);
    // `between`, when given, runs after the debit and before the update.
    void minus(int n, const std::function<void()>& between = nullptr);
    // Loads the stored value once, then runs the update.
    void load();
    // Forgets the balance and loads it again from the record (after the record was replaced).
    void reload();

    // The balance (the stored one when nothing has touched the wallet yet).
    std::int64_t balance() {
        ensureLoaded();
        return counter_.balance();
    }
    const SplitCounter& counter() const { return counter_; }
    bool loaded() const { return loaded_; }
    const std::string& field() const { return field_; }

    Outputs outputs;

private:
    void ensureLoaded();
    void update();

    std::string field_;
    std::int64_t fallback_;
    platform::Random& random_;
    MetaRecord& record_;
    SplitCounter counter_;
    bool loaded_ = false;
};

} // namespace gui
