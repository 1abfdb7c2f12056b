#pragma once

// What every meta-game window is given: the kit, the player record, the random stream of the
// split counters, the balance table and the seams to other features. The game root's MetaGame
// owns the seams; the context only refers to them.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/meta/MetaRecord.h"
#include "gui/meta/MetaSeams.h"

namespace platform {
class Random;
struct Point;
} // namespace platform

namespace records {
class Configurator;
}

namespace gui {

class GuiKit;

class Wallet;

struct MetaContext {
    GuiKit& gui;
    MetaRecord& record;
    platform::Random& random;
    const records::Configurator& balance;
    MetaSeams& seams;

    // Shows a toast with the language text of `key`.
    void toast(const char* key) const;
    // The screen the player is on, seen through a toast that shows over it.
    std::string screenBehindToast() const;
    std::string text(const char* key) const;
    std::int64_t now() const;
    // A fault of data that the player cannot mend goes to the log only.
    void logError(const std::string& message) const;
    // A gold purchase the store granted, booked the one way for every window that sells gold:
    // the offer record (type "premCoins", with `window` as `curWin`), the reward flying up from
    // `from`, and the gold credited to `gold`.
    void bookGoldPurchase(Wallet& gold, int amount, const std::string& price, const char* window,
                          platform::Point from) const;
};

// One exchange row of the balance table: `give` for `get`, with the badge `extra`.
struct ExchangeRow {
    int give = 0;
    int get = 0;
    std::string extra;
};

// The rows of a key of the balance table (`prem_game`, `prem_energyCoins`, ...); rows that are
// not objects with whole-number `give` and `get` are skipped.
std::vector<ExchangeRow> exchangeRows(const records::Configurator& balance, const char* key);
// `reward` of an ad kind of `ads` (0 when missing).
int adReward(const records::Configurator& balance, const char* kind);

} // namespace gui
