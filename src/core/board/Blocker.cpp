/*
 * Converts blocker kinds to and from their text names and settles whether a blocker breaks. The
 * lookup by name runs through blockerKindName, so the two directions cannot disagree.
 */
#include "core/board/Blocker.h"

#include "core/Names.h"

namespace core {

std::string_view blockerKindName(BlockerKind kind) {
    switch (kind) {
    case BlockerKind::Default: return Names::DEFAULT;
    case BlockerKind::Box: return Names::BLOCKER;
    case BlockerKind::Frozen: return Names::FROZEN;
    case BlockerKind::Nailed: return Names::NAILED;
    case BlockerKind::Spoiled: return Names::SPOILED;
    }
    return Names::DEFAULT;
}

// A new kind must be added to this list as well as to the switch, or its name is not found.
std::optional<BlockerKind> blockerKindFromName(std::string_view name) {
    for (auto kind : {BlockerKind::Default, BlockerKind::Box, BlockerKind::Frozen, BlockerKind::Nailed,
                      BlockerKind::Spoiled})
        if (blockerKindName(kind) == name) return kind;
    return std::nullopt;
}

BlockerOutcome Blocker::destroy_blocker() {
    // The flag alone decides; blocker_counter is neither read nor changed here.
    if (!can_be_destroyed) return BlockerOutcome::Wobbled;
    type = BlockerKind::Default;
    blocker = false;
    can_be_destroyed = false;
    return BlockerOutcome::Broken;
}

} // namespace core
