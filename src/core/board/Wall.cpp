/*
 * Translates wall kinds to and from their names and turns a lattice slot into a wall. Two namings
 * exist side by side: one tells each kind apart, the other merges the temporary and eternal walls
 * for the access rule. A slot is written only after its arguments have been accepted, so a refused
 * call changes nothing.
 */
#include "core/board/Wall.h"

#include "core/Names.h"

namespace core {

std::string_view wallKindName(WallKind kind) {
    switch (kind) {
    case WallKind::Default: return Names::DEFAULT;
    case WallKind::Temporary: return Names::WALL_TEMPORARY;
    case WallKind::Eternal: return Names::WALL_ETERNAL;
    case WallKind::Bridge: return Names::BRIDGE;
    case WallKind::Invisible: return Names::INVISIBLE;
    }
    return Names::DEFAULT;
}

std::optional<WallKind> wallKindFromName(std::string_view name) {
    // The default kind is left out of the search, so its name gives no kind, just as an unknown
    // name does.
    for (auto kind : {WallKind::Temporary, WallKind::Eternal, WallKind::Bridge, WallKind::Invisible})
        if (wallKindName(kind) == name) return kind;
    return std::nullopt;
}

std::string_view Wall::name() const {
    switch (_type) {
    case WallKind::Temporary:
    case WallKind::Eternal: return Names::WALL;
    case WallKind::Bridge: return Names::BRIDGE;
    case WallKind::Invisible: return Names::INVISIBLE;
    case WallKind::Default: break;
    }
    return Names::DEFAULT;
}

bool Wall::onCorner() const {
    if (!location) return false;
    switch (*location) {
    case Direction::UpLeft:
    case Direction::UpRight:
    case Direction::DownLeft:
    case Direction::DownRight: return true;
    default: return false;
    }
}

void Wall::wallsFactory(WallKind type, std::optional<Direction> where, const Passage& passage, bool pass) {
    if (!where || type == WallKind::Default) return;
    Wall probe;
    // The corner test runs on a scratch wall because this slot must stay untouched if the bridge
    // is refused.
    probe.location = where;
    // A bridge has a picture only on a corner; on a side the slot stays empty and passing.
    if (type == WallKind::Bridge && !probe.onCorner()) return;
    _type = type;
    _pass = pass;
    location = where;
    // `letsPass` reads the passage for an invisible slot only, so other kinds leave the stored one
    // alone.
    if (type == WallKind::Invisible) _passage = passage;
}

} // namespace core
