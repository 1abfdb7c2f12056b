/*
 * Turns the watch list of an ad kind into a yes or no for its offer. The functions work on a copy,
 * so what lapse and spend change reaches the record only through writeWatches.
 */
#include "gui/meta/AdQuota.h"

namespace gui::ads {

Watches readWatches(const nlohmann::json& userData, const std::string& list) {
    Watches watches;
    const auto entries = userData.find(list);
    if (entries == userData.end() || !entries->is_array()) return watches;
    for (const auto& entry : *entries) {
        if (entry.is_number_integer()) watches.push_back(entry.get<std::int64_t>());
    }
    return watches;
}

void writeWatches(nlohmann::json& userData, const std::string& list, const Watches& watches) {
    userData[list] = watches;
}

bool lapse(Watches& watches, std::int64_t now, int num) {
    // One shared limit keeps the list ascending, which the erase from the front below relies on.
    // An entry equal to now still counts.
    for (auto& entry : watches) {
        if (entry > now + kHour) entry = now + kHour;
    }
    while (!watches.empty() && watches.front() < now) watches.erase(watches.begin());
    return static_cast<int>(watches.size()) < num;
}

bool spend(Watches& watches, std::int64_t now, int num) {
    // The entry is added whatever the count; with num 3 and two entries queued this is the third,
    // and the result is true.
    watches.push_back(now + kHour);
    return static_cast<int>(watches.size()) >= num;
}

} // namespace gui::ads
