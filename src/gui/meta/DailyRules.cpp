/*
 * Derives the state of the daily streak from the list of claim entries alone: its length gives the
 * step and its last entry the readiness. Nothing here changes the record except writeClaims;
 * dayState only reports through clearClaims that the list should be emptied, and the caller has to
 * do it. A clock set back is handled by clampToClock, which has to run before dayState to affect
 * its answer. The remaining functions shape the reward codes and the countdown for display.
 */
#include "gui/meta/DailyRules.h"

#include <algorithm>
#include <cstdio>


namespace gui::daily {

Claims readClaims(const nlohmann::json& userData) {
    Claims claims;
    const auto list = userData.find("dailyBonus");
    if (list == userData.end() || !list->is_array()) return claims;
    for (const auto& entry : *list) {
        if (entry.is_number_integer()) claims.push_back(entry.get<std::int64_t>());
    }
    return claims;
}

void writeClaims(nlohmann::json& userData, const Claims& claims) { userData["dailyBonus"] = claims; }

DayState dayState(const Claims& claims, std::int64_t now) {
    DayState state;
    const auto count = static_cast<int>(claims.size());
    // The number of claims is the index of the next step: 3 claims give step 3, and 22 wrap round
    // to step 0.
    state.currentDay = count >= kSteps ? 0 : count;
    if (!claims.empty()) {
        state.lastTime = claims.back();
        // At the exact entry time the step is still locked. A claim at T leaves the entry T +
        // 86400000, so the next step is open after that and up to T + 172800000 inclusive, where
        // the check below still keeps the streak.
        state.isReady = state.lastTime < now;
        if (now - state.lastTime > delay) state.currentDay = 0;
    }
    // After the 22nd claim the step is already 0 while its entry lies ahead. Clearing then would
    // lose the waiting time and make step 0 claimable at once, hence the test of isReady.
    state.clearClaims = state.currentDay == 0 && state.isReady && !claims.empty();
    return state;
}

bool clampToClock(Claims& claims, std::int64_t now) {
    bool changed = false;
    for (auto& entry : claims) {
        if (entry > now + delay) {
            entry = now + delay;
            changed = true;
        }
    }
    return changed;
}

std::string countdownText(std::int64_t millisLeft) {
    // A full day left (just after a claim) reads as its last second, never as 00:00:00.
    const std::int64_t seconds = millisLeft > 0 ? std::min<std::int64_t>(millisLeft / 1000, delay / 1000 - 1) : 0;
    char text[16];
    // 25509000 ms are 25509 seconds, which print as 07:05:09.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

std::vector<std::string> withLevelReplacements(std::vector<std::string> codes, std::int64_t maxLvl) {
    auto replace = [&codes](std::initializer_list<std::size_t> steps, const char* code) {
        // A step past the end of a short table is skipped, so the list never grows.
        for (const std::size_t step : steps) {
            if (step < codes.size()) codes[step] = code;
        }
    };
    // The two step lists share no step, so their order does not matter: level 5 gets both
    // replacements, level 10 only this one.
    if (maxLvl <= 17) replace({3, 10, 17}, "key_2");
    if (maxLvl <= 6) replace({1, 8, 15}, "key_1");
    return codes;
}

std::vector<std::string> tableCodes(const nlohmann::json& table) {
    std::vector<std::string> codes;
    if (!table.is_object()) return codes;
    const auto data = table.find("data");
    if (data == table.end() || !data->is_array()) return codes;
    // A code that is not a string becomes an empty one instead of being dropped, because the
    // position in the list is the step.
    for (const auto& code : *data) codes.push_back(code.is_string() ? code.get<std::string>() : std::string());
    return codes;
}

} // namespace gui::daily
