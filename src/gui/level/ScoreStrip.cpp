/*
 * Turns score sources into the faces shown in a strip. botEntries() or friendEntries() makes raw
 * entries, buildStrip() sorts, cuts and places them, and stripEntriesLeft() gives the left edge
 * for the number that remains. Nothing here draws or keeps state.
 */
#include "gui/level/ScoreStrip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace gui::level {

using nlohmann::json;

namespace {
constexpr const char* kBotNames[] = {"Bob", "Mike", "James", "Frank"};
constexpr const char* kUnnamedPlayer = "YOU";
constexpr int kStripWidth = 880;
constexpr int kEntryStep = 170;
constexpr int kFaceSize = 160;
} // namespace

std::vector<StripEntry> botEntries(const std::vector<double>& bots, const StripPlayer& player) {
    std::vector<StripEntry> entries;
    for (size_t i = 0; i < bots.size() && i < std::size(kBotNames); ++i) {
        // A score that is not finite has no whole-number value to cast to, so it counts as 0;
        // 1234.9 becomes 1234.
        const double score = std::isfinite(bots[i]) ? bots[i] : 0.0;
        entries.push_back({kBotNames[i], static_cast<int64_t>(score), "", std::nullopt});
    }
    // The player comes last, so the stable sort puts a bot with the same score ahead. Four bots
    // and the player just fill the five places, so the cut never drops the player.
    entries.push_back({player.name.empty() ? kUnnamedPlayer : player.name, player.score, player.img, std::nullopt, true});
    return entries;
}

std::vector<StripEntry> friendEntries(std::string_view answer) {
    std::vector<StripEntry> entries;
    // With exceptions off, broken text gives a discarded value, which fails the array test below.
    const json list = json::parse(answer, nullptr, false);
    if (!list.is_array()) return entries;
    for (const auto& item : list) {
        if (!item.is_object()) continue;
        const auto score = item.find("score");
        if (score == item.end() || !score->is_number()) continue;
        StripEntry entry;
        const double value = score->get<double>();
        entry.score = std::isfinite(value) ? static_cast<int64_t>(value) : 0;
        if (const auto img = item.find("img"); img != item.end() && img->is_string()) entry.img = *img;
        if (const auto place = item.find("place"); place != item.end() && place->is_number_integer())
            entry.place = place->get<int64_t>();
        entries.push_back(std::move(entry));
    }
    if (entries.size() < 2) entries.clear();
    return entries;
}

std::vector<StripFace> buildStrip(std::vector<StripEntry> entries, StripSource source) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StripEntry& a, const StripEntry& b) { return a.score > b.score; });
    if (entries.size() > kStripMaxEntries) entries.resize(kStripMaxEntries);
    std::vector<StripFace> faces;
    int bots = 0;
    // Bots are numbered by rank, not by name: Bob 100, Mike 300 and the player 200 give Mike as
    // bot1, the player second and Bob as bot2.
    for (const auto& entry : entries) {
        StripFace face{0, "noFriend", entry.score, entry.img, entry.name};
        if (source == StripSource::Bots) {
            face.place = static_cast<int64_t>(faces.size()) + 1;
            // The player is told by the flag, not the name, so a player named like a bot keeps
            // "noFriend" and the bot keeps its picture.
            if (!entry.isPlayer) face.face = "bot" + std::to_string(++bots);
        } else {
            // A given place is kept as it is, and a missing one follows the entry before: 12,
            // none, none gives 12, 13, 14.
            face.place = entry.place ? *entry.place : (faces.empty() ? 1 : faces.back().place + 1);
        }
        faces.push_back(std::move(face));
    }
    return faces;
}

int stripEntriesLeft(size_t count) {
    // An empty strip gives its middle, 450, and keeps `count - 1` from wrapping; one entry gives
    // 370, five give 30.
    if (count == 0) return 10 + kStripWidth / 2;
    const int width = static_cast<int>(count - 1) * kEntryStep + kFaceSize;
    return 10 + (kStripWidth - width) / 2;
}

} // namespace gui::level
