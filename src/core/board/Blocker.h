#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// Blocker kinds: none, wooden box ("blocker", counts hits), ice ("frozen"),
// glass ball ("nailed") and spoiled cell ("spoiled_sound", never breaks).
enum class BlockerKind : std::uint8_t { Default, Box, Frozen, Nailed, Spoiled };

std::string_view blockerKindName(BlockerKind kind);
std::optional<BlockerKind> blockerKindFromName(std::string_view name);

// What `destroy_blocker` did, for the presenter: the blocker broke (fade, particles,
// the kind's sound) or only wobbled.
enum class BlockerOutcome : std::uint8_t { Broken, Wobbled };

// The overlay of one cell. Blockers are tied to their cells: gravity, track shifts and
// shuffles never move them.
struct Blocker {
    int row = 0;
    int col = 0;
    BlockerKind type = BlockerKind::Default;
    bool blocker = false;
    int blocker_counter = 0;
    bool can_be_destroyed = false;

    void set_blocker(BlockerKind t, int counter) {
        type = t;
        blocker = true;
        blocker_counter = counter;
    }
    // A wooden box shows its number only while it is above 1.
    bool counterShown() const { return type == BlockerKind::Box && blocker && blocker_counter > 1; }
    // With `can_be_destroyed` the blocker breaks; without, it only wobbles.
    BlockerOutcome destroy_blocker();
};

} // namespace core
