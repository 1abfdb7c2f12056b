/*
 * Holds the helpers that the meta-game windows share, so that they do not each reach into the kit,
 * the record and the balance table. The context's methods pass on to the kit's messages, texts,
 * log and clock, and book gold purchases in one place. The two free functions read the balance
 * table leniently: malformed data yields fewer rows or a 0 and no error, so callers must cope with
 * an empty result.
 */
#include "gui/meta/MetaContext.h"

#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/meta/Wallet.h"
#include "records/Configurator.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/TimerQueue.h"

namespace gui {

void MetaContext::toast(const char* key) const { gui.messages.show(gui.kit.text(key)); }

std::string MetaContext::screenBehindToast() const {
    const std::string& screen = gui.kit.native.curScreen;
    // While a toast is up the current screen is "message", and a comparison with a window's name
    // would fail; the bubble of the messages stands in for it.
    if (screen == "message" && gui.messages.isOpened()) return gui.messages.bubble();
    return screen;
}

std::string MetaContext::text(const char* key) const { return gui.kit.text(key); }

void MetaContext::logError(const std::string& message) const { gui.kit.log.error(message); }

void MetaContext::bookGoldPurchase(Wallet& gold, int amount, const std::string& price, const char* window,
                                   platform::Point from) const {
    // The levels and the window name are read into the offer before the gold is credited.
    record.offer({{"type", "premCoins"},
                  {"premCoins", amount},
                  {"price", price},
                  {"maxLvl", record.maxLvl()},
                  {"curWin", window},
                  {"curLvl", record.currentLevel()}});
    // The flight and the credit are separate calls given the same amount, so a change to one has
    // to be made to the other.
    gui.animations.getReward("resource_premCoins", from, amount);
    gold.plus(amount);
}

// This is wall time in milliseconds, comparable with the times stored in the record across
// restarts. The player can set it back, which the clampToClock functions allow for.
std::int64_t MetaContext::now() const { return gui.kit.timers.clock().wallMillis(); }

std::vector<ExchangeRow> exchangeRows(const records::Configurator& balance, const char* key) {
    std::vector<ExchangeRow> rows;
    const auto list = balance.data().find(key);
    if (list == balance.data().end() || !list->is_array()) return rows;
    for (const auto& row : *list) {
        // The presence of both keys must be checked before the reads by [] below, which on a const
        // object require the key to exist. A skipped row moves later ones up, so an index in the
        // result need not match the table's.
        if (!row.is_object() || !row.contains("give") || !row.contains("get")) continue;
        if (!row["give"].is_number_integer() || !row["get"].is_number_integer()) continue;
        const auto extra = row.find("extra");
        rows.push_back({row["give"].get<int>(), row["get"].get<int>(),
                        extra != row.end() && extra->is_string() ? extra->get<std::string>() : std::string()});
    }
    return rows;
}

int adReward(const records::Configurator& balance, const char* kind) {
    const auto ads = balance.data().find("ads");
    if (ads == balance.data().end() || !ads->is_object()) return 0;
    const auto entry = ads->find(kind);
    if (entry == ads->end() || !entry->is_object()) return 0;
    const auto reward = entry->find("reward");
    // A missing reward and a configured 0 look the same to the caller.
    return reward != entry->end() && reward->is_number_integer() ? reward->get<int>() : 0;
}

} // namespace gui
