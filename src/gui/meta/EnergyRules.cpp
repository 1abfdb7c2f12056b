/*
 * Runs the queue of due times that stands for missing energy. Units are queued at the back and
 * come due at the front, so every function here relies on ascending order. The functions change
 * only the list they are given; writeDueTimes puts it into the record.
 */
#include "gui/meta/EnergyRules.h"

#include <algorithm>
#include <cstddef>

namespace gui::energy {

DueTimes readDueTimes(const nlohmann::json& userData) {
    DueTimes due;
    const auto list = userData.find("energyRegeneration");
    if (list == userData.end() || !list->is_array()) return due;
    for (const auto& entry : *list) {
        // Fractional numbers are accepted too and lose their fraction.
        if (entry.is_number()) due.push_back(entry.get<std::int64_t>());
    }
    return due;
}

void writeDueTimes(nlohmann::json& userData, const DueTimes& due) { userData["energyRegeneration"] = due; }

std::optional<std::int64_t> readUnlimitEnd(const nlohmann::json& userData) {
    const auto end = userData.find("energyUnlimit");
    if (end == userData.end() || !end->is_number()) return std::nullopt;
    return end->get<std::int64_t>();
}

bool clampToClock(DueTimes& due, std::int64_t now) {
    bool changed = false;
    std::int64_t before = now;
    for (std::int64_t& at : due) {
        const std::int64_t latest = before + energyRegenerationInterval;
        if (at > latest) {
            at = latest;
            changed = true;
        }
        // The next limit builds on the corrected time, so a correction runs down the queue. With
        // now at 0, the times 2000000 and 2900000 become 900000 and 1800000.
        before = at;
    }
    return changed;
}

int dropDue(DueTimes& due, std::int64_t now) {
    std::size_t back = 0;
    while (back < due.size() && due[back] <= now) ++back;
    due.erase(due.begin(), due.begin() + static_cast<std::ptrdiff_t>(back));
    return static_cast<int>(back);
}

void queueSpent(DueTimes& due, std::int64_t now) {
    if (due.size() >= static_cast<std::size_t>(maxEnergy)) return;
    // Building on the last due time makes units return one by one: two spent at 0 come back at
    // 900000 and 1800000. Past times must be dropped with dropDue first, or a stale last entry
    // would serve as the base and the new unit would return too early.
    due.push_back((due.empty() ? now : due.back()) + energyRegenerationInterval);
}

void dropLatest(DueTimes& due) {
    if (!due.empty()) due.pop_back();
}

std::string countdownText(std::int64_t millisLeft) {
    const std::int64_t s = std::max<std::int64_t>(0, millisLeft / 1000);
    const std::int64_t m = s / 60;
    const std::int64_t rest = s - 60 * m;
    // 67000 ms give 1 minute and 7 seconds, padded to 1:07.
    return std::to_string(m) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

} // namespace gui::energy
