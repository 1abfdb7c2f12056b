/*
 * Turns the friends answer into marks for the map and works out where a frame and its photo go.
 * The answer is parsed, entries without a usable level are dropped, and the rest are sorted and
 * thinned to one mark per level. The two geometry functions are pure arithmetic and share nothing
 * with the parsing.
 */
#include "internetServices/location/FriendsOnMap.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

namespace internetServices {

namespace {

std::optional<int> levelOf(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("lvl")) return std::nullopt;
    const nlohmann::json& lvl = entry.at("lvl");
    if (lvl.is_number()) return lvl.get<int>();
    if (!lvl.is_string()) return std::nullopt;
    try {
        std::size_t used = 0;
        const std::string text = lvl.get<std::string>();
        const int value = std::stoi(text, &used);
        // The whole text has to be a number: "12" gives 12, while "12a" stops after two of three
        // characters and is dropped.
        return used == text.size() ? std::optional<int>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::vector<FriendMark> pickFriendMarks(std::string_view answer) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an array
    // and so yields no marks.
    const nlohmann::json list = nlohmann::json::parse(answer, nullptr, false);
    if (!list.is_array()) return {};
    std::vector<FriendMark> all;
    for (const nlohmann::json& entry : list) {
        const auto lvl = levelOf(entry);
        if (!lvl) continue;
        const auto img = entry.find("img");
        all.push_back({*lvl, img != entry.end() && img->is_string() ? img->get<std::string>() : std::string()});
    }
    // Stable, so the first friend the answer lists for a level is the one shown.
    std::stable_sort(all.begin(), all.end(), [](const FriendMark& a, const FriendMark& b) { return a.lvl > b.lvl; });
    std::vector<FriendMark> marks;
    for (const FriendMark& mark : all)
        if (marks.empty() || marks.back().lvl != mark.lvl) marks.push_back(mark);
    return marks;
}

FramePlacement friendFramePlacement(float buttonCentreX, float buttonCentreY, float frameWidth, float frameHeight) {
    return {buttonCentreX - frameWidth / 2.0f, buttonCentreY - 1.45f * frameHeight};
}

PhotoBox friendPhotoBox(float frameWidth) { return {0.1f * frameWidth, 0.1f * frameWidth, 0.8f * frameWidth}; }

} // namespace internetServices
