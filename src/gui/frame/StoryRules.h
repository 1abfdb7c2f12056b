#pragma once

// The story slideshow's decisions over plain data: which captions a story has in a language,
// how many of its pages can be shown, and where a page stands after being pushed back.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gui::frame {

inline constexpr double kPageSeconds = 3.0;
inline constexpr double kFadeSeconds = 0.5;
inline constexpr float kPushScale = 0.15f;
inline constexpr float kPushRise = 100.0f;
inline constexpr float kPushCover = 0.15f;

// The captions of `language` in the story texts (an object by language code), English when the
// language has none; one caption a page, "" for a page without one (and for an entry that is no
// text). No list at all gives none.
std::vector<std::string> storyCaptions(const nlohmann::json* comics, const std::string& language);

// The pages that can be shown: one a caption, cut at the first page whose picture is missing.
int storyPageCount(std::size_t captions, const std::function<bool(int page)>& hasPicture);

// A page after `steps` push-backs: smaller by 0.15 a step (never below 0), 100 units higher a
// step, under a black cover darker by 0.15 a step (at most 1).
struct PagePlace {
    float scale = 1.0f;
    float rise = 0.0f;
    float cover = 0.0f;
};
PagePlace pushedBack(int steps);

// `comics` of the record marks the story of location `part` seen.
bool storySeen(const nlohmann::json& userData, int part);
void markStorySeen(nlohmann::json& userData, int part);

} // namespace gui::frame
