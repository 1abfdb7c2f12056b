/*
 * Booster counts live inside a JSON object held elsewhere and reached through a stored callback at
 * each use. `amount` only reads and copes with a damaged record as it stands, while `spend` and
 * `add` go through `boosters`, which mends the list first, so they can index it and read whole
 * numbers without further checks. Both then store the new count and run the save callback if one
 * was given.
 */
#include "core/level/BoosterStock.h"

#include "core/level/BoosterCells.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace core {

// The lambda captures the reference, so changes land in the caller's object and both constructors
// share one lookup path.
BoosterStock::BoosterStock(nlohmann::json& payInfo, std::function<void()> save)
    : payInfo_([&payInfo]() -> nlohmann::json& { return payInfo; }), save_(std::move(save)) {}

BoosterStock::BoosterStock(std::function<nlohmann::json&()> payInfo, std::function<void()> save)
    : payInfo_(std::move(payInfo)), save_(std::move(save)) {}

// A missing or damaged list is mended in place: absent slots start at the starting stock,
// and a count that is not a whole number of 0 or more reads as 0.
nlohmann::json& BoosterStock::boosters() {
    nlohmann::json& payInfo = payInfo_();
    if (!payInfo.is_object()) payInfo = nlohmann::json::object();
    nlohmann::json& list = payInfo["boosters"];
    if (!list.is_array()) list = nlohmann::json::array();
    while (list.size() < std::size_t(BOOSTER_SLOTS)) list.push_back(START);
    for (auto& count : list)
        if (!count.is_number_integer() || count.get<long long>() < 0) count = 0;
    return list;
}

// Missing data reads as the count `boosters` would write for it, so the shown stock does not
// change when a later use mends the list.
int BoosterStock::amount(int slot) const {
    if (slot < 0 || slot >= BOOSTER_SLOTS) return 0;
    const nlohmann::json& payInfo = payInfo_();
    if (!payInfo.is_object()) return START;
    const auto list = payInfo.find("boosters");
    if (list == payInfo.end() || !list->is_array()) return START;
    if (std::size_t(slot) >= list->size()) return START;
    const nlohmann::json& count = (*list)[std::size_t(slot)];
    if (!count.is_number_integer()) return 0;
    // Clamped while still 64 bits wide, so a huge stored count cannot wrap when narrowed to int.
    return int(std::clamp<long long>(count.get<long long>(), 0, 1'000'000'000));
}

bool BoosterStock::spend(int slot) {
    if (slot < 0 || slot >= BOOSTER_SLOTS) return false;
    nlohmann::json& list = boosters();
    const long long stored = list[std::size_t(slot)].get<long long>();
    if (stored <= 0) return false;
    list[std::size_t(slot)] = stored - 1;
    if (save_) save_();
    return true;
}

void BoosterStock::add(int slot, int n) {
    if (slot < 0 || slot >= BOOSTER_SLOTS || n == 0) return;
    nlohmann::json& list = boosters();
    const long long stored = list[std::size_t(slot)].get<long long>();
    // A negative n takes units off but stops at zero: 2 stored and n = -5 leaves 0.
    list[std::size_t(slot)] = std::clamp<long long>(stored + n, 0, 1'000'000'000);
    if (save_) save_();
}

} // namespace core
