/*
 * Every operation loads the stored value first, changes the counter if asked to, and ends in
 * `update`, which carries the new total to the screen and the record.
 */
#include "gui/meta/Wallet.h"

#include <limits>

namespace gui {

Wallet::Wallet(std::string field, std::int64_t fallback, platform::Random& random, MetaRecord& record)
    : field_(std::move(field)), fallback_(fallback), random_(random), record_(record) {}

void Wallet::plus(int n) {
    ensureLoaded();
    counter_.credit(n, random_);
    update();
}

void Wallet::minus(int n, const std::function<void()>& between) {
    ensureLoaded();
    counter_.debit(n, random_);
    // Here the counter is already debited, but the button and `payInfo` still hold the old total.
    if (between) between();
    update();
}

void Wallet::load() {
    ensureLoaded();
    update();
}

void Wallet::reload() {
    // Loading credits on top of the counter, so without this reset a stored 300 over a balance of
    // 300 would become 600.
    counter_ = SplitCounter{};
    loaded_ = false;
    load();
}

void Wallet::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    std::int64_t stored = fallback_;
    const nlohmann::json& info = record_.payInfo();
    if (info.is_object()) {
        const auto value = info.find(field_);
        if (value != info.end() && value->is_number()) stored = value->get<std::int64_t>();
    }
    // `credit` takes an int: a stored 3000000000 is cut to 2147483647.
    if (stored > std::numeric_limits<int>::max()) stored = std::numeric_limits<int>::max();
    counter_.credit(static_cast<int>(stored), random_);
}

void Wallet::update() {
    const std::int64_t total = counter_.balance();
    if (outputs.showOnButton) outputs.showOnButton(std::to_string(total));
    if (outputs.refreshBalanceBar) outputs.refreshBalanceBar();
    record_.payInfo()[field_] = total;
    record_.savePayInfo();
}

} // namespace gui
