/*
 * Turns the player's JSON record into the figures and choices the map screens show. Record reads
 * go through member(), wholeNumber() and levelEntry(), which answer a missing or mistyped value
 * with null or a default, so a damaged entry counts as nothing instead of raising a JSON type
 * error.
 */
#include "gui/frame/FrameRules.h"

#include <algorithm>
#include <string>

namespace gui::frame {

namespace {

// The result points into `object`, so it is valid only while that value lives unchanged.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A fraction, or a number kept as text, also gives `otherwise`.
std::int64_t wholeNumber(const nlohmann::json* value, std::int64_t otherwise) {
    if (value == nullptr || !value->is_number_integer()) return otherwise;
    return value->get<std::int64_t>();
}

const nlohmann::json* levelEntry(const nlohmann::json& lvlInfo, int level) {
    const nlohmann::json* entry = member(lvlInfo, ("lvl_" + std::to_string(level)).c_str());
    return entry != nullptr && entry->is_object() ? entry : nullptr;
}

} // namespace

bool hasSocialId(const nlohmann::json& userData) {
    const nlohmann::json* info = member(userData, "personalInfo");
    const nlohmann::json* id = info == nullptr ? nullptr : member(*info, "facebook");
    // The network's ids are long digit strings and may be stored as text; any text but "" or
    // "0" is an id.
    if (id != nullptr && id->is_string()) {
        const std::string& text = id->get_ref<const std::string&>();
        return !text.empty() && text != "0";
    }
    return wholeNumber(id, 0) != 0;
}

bool loginRewardDue(const nlohmann::json& userData, bool iconShown) { return !iconShown && !hasSocialId(userData); }

BadgeChange badgeChange(bool waiting, bool hasBadge) {
    if (waiting && !hasBadge) return BadgeChange::Add;
    if (!waiting && hasBadge) return BadgeChange::Remove;
    return BadgeChange::Keep;
}

int maxLevel(const nlohmann::json& lvlInfo) {
    return static_cast<int>(std::max<std::int64_t>(1, wholeNumber(member(lvlInfo, "maxLvl"), 1)));
}

int locationStarSum(const nlohmann::json& lvlInfo, int location) {
    const int first = kLevelsPerLocation * location + 1;
    const int last = std::min(kLevelsPerLocation * (location + 1), maxLevel(lvlInfo));
    int sum = 0;
    for (int level = first; level <= last; ++level) {
        const nlohmann::json* entry = levelEntry(lvlInfo, level);
        // Levels after a gap do not count here, while totalScore() skips a gap and goes on.
        if (entry == nullptr) break;
        // A stored 5 counts as 3 and a negative value as 0.
        sum += static_cast<int>(std::clamp<std::int64_t>(wholeNumber(member(*entry, "stars"), 0), 0, 3));
    }
    return sum;
}

// A sum of 120 gives true, true, false.
std::array<bool, 3> starMarks(int sum) { return {sum >= 50, sum >= 100, sum >= kStarsPerLocation}; }

int locationsWindowHeight(int locations) {
    // Five locations give 1425; six would give 1625 and are cut to 1600.
    return std::min(425 + 200 * std::max(locations, 0), kMaxWindowHeight);
}

float rowsHeight(int locations) {
    return locations <= 0 ? 0.0f : kRowStep * static_cast<float>(locations - 1) + kRowHeight;
}

// Ten locations make rows 1950 high: location 2 keeps the top at 425, location 5 gives 425 - 2.5 *
// 200 = -75, and locations 7 to 9 share 425 - 1950 + 1100 = -425. Five rows are 950 high and fit
// the mask, so they stay at the top.
float rowsStartY(int current, int locations) {
    if (rowsHeight(locations) <= kRowsMask || current < 3) return kRowsTop;
    if (current < locations - 3) return kRowsTop - (static_cast<float>(current) - 2.5f) * kRowStep;
    return kRowsTop - rowsHeight(locations) + kRowsMask;
}

std::int64_t totalScore(const nlohmann::json& lvlInfo) {
    std::int64_t total = 0;
    const int last = maxLevel(lvlInfo);
    for (int level = 1; level <= last; ++level) {
        if (const nlohmann::json* entry = levelEntry(lvlInfo, level))
            total += std::max<std::int64_t>(0, wholeNumber(member(*entry, "score"), 0));
    }
    return total;
}

} // namespace gui::frame
