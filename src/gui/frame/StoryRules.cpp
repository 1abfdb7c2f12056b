/*
 * Works out from plain data what a story shows: its captions and page count, the place of the
 * older pages, and the seen mark of each part.
 */
#include "gui/frame/StoryRules.h"

#include <algorithm>

namespace gui::frame {

std::vector<std::string> storyCaptions(const nlohmann::json* comics, const std::string& language) {
    std::vector<std::string> captions;
    if (comics == nullptr || !comics->is_object()) return captions;
    auto list = comics->find(language);
    if (list == comics->end() || !list->is_array()) list = comics->find("en");
    if (list == comics->end() || !list->is_array()) return captions;
    // An entry that is not text becomes an empty caption instead of being left out, so later
    // captions keep their page numbers.
    for (const auto& entry : *list) captions.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    return captions;
}

int storyPageCount(std::size_t captions, const std::function<bool(int page)>& hasPicture) {
    // Five captions with pictures 0, 1 and 3 give 2 pages: the first gap ends the count.
    int pages = 0;
    while (static_cast<std::size_t>(pages) < captions && hasPicture && hasPicture(pages)) ++pages;
    return pages;
}

PagePlace pushedBack(int steps) {
    const float k = static_cast<float>(std::max(steps, 0));
    // However many steps, the scale stops at 0 and the cover at 1; only the rise keeps growing.
    return {std::max(0.0f, 1.0f - kPushScale * k), kPushRise * k, std::min(1.0f, kPushCover * k)};
}

bool storySeen(const nlohmann::json& userData, int part) {
    const auto comics = userData.find("comics");
    if (comics == userData.end() || !comics->is_array() || part < 0) return false;
    const auto index = static_cast<std::size_t>(part);
    return index < comics->size() && (*comics)[index].is_boolean() && (*comics)[index].get<bool>();
}

void markStorySeen(nlohmann::json& userData, int part) {
    if (part < 0) return;
    nlohmann::json& comics = userData["comics"];
    if (!comics.is_array()) comics = nlohmann::json::array();
    // Entries before it are filled as unseen.
    while (comics.size() <= static_cast<std::size_t>(part)) comics.push_back(false);
    // Part 2 on an empty list leaves false, false, true.
    comics[static_cast<std::size_t>(part)] = true;
}

} // namespace gui::frame
