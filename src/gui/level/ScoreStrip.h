#pragma once

// The friends' scores strip of the level start and won windows (`GCloud`): its entries from the
// web endpoint's answer or from the level file's bots with the player, sorted, placed and given
// their faces. At most five entries are shown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gui::level {

inline constexpr size_t kStripMaxEntries = 5;

struct StripEntry {
    std::string name;
    int64_t score = 0;
    std::string img;                  // a photo address, "" for none
    std::optional<int64_t> place;     // given by the endpoint only
    bool isPlayer = false;            // the player's own entry among the bots
};

enum class StripSource { Bots, Friends };

struct StripFace {
    int64_t place = 0;
    std::string face;   // "bot1".."bot4" for bots, "noFriend" for the player and friends
    int64_t score = 0;
    std::string img;    // laid over the face when not empty
    std::string name;

    bool operator==(const StripFace&) const = default;
};

struct StripPlayer {
    std::string name;     // the record's `name`; "" shows as "YOU"
    int64_t score = 0;    // the best score of the level while progress counts, else 0
    std::string img;
};

// The four bots "Bob", "Mike", "James" and "Frank" with the level file's `bots` scores in that
// order (fewer when the file has fewer), then the player.
std::vector<StripEntry> botEntries(const std::vector<double>& bots, const StripPlayer& player);

// The endpoint's answer: a JSON list of entries with `score`, `img` and optionally `place`.
// Fewer than two usable entries, or text that is no list, give none (the caller shows the bots).
std::vector<StripEntry> friendEntries(std::string_view answer);

// Sorted by score, highest first (equal scores keep their order), placed, faced, cut to five.
std::vector<StripFace> buildStrip(std::vector<StripEntry> entries, StripSource source);

// The left edge of `count` entries (160 wide, 170 apart) centred in the 880-wide strip, whole units.
int stripEntriesLeft(size_t count);

} // namespace gui::level
