#pragma once

#include "core/board/Direction.h"

#include <cstdint>
#include <optional>

namespace core {

enum class TrackKind : std::uint8_t { River, Escalator };
enum class BoatActivity : std::uint8_t { Active, Inactive };

// One track cell in the track list (`transporter_tiles`), sorted by position.
struct TrackCell {
    int row = 0;
    int col = 0;
    int position = 0;
    bool boat = false;
};

// A boat: on a river it carries the piece of its cell; an escalator's boats are invisible.
struct Boat {
    BoatActivity itemActivity = BoatActivity::Inactive;
    int position = 0;
    int row = 0;
    int col = 0;
    bool visible = false;
};

// A track connector picture ("river_chain" / "escalator_chain") and its place.
struct TrackConnector {
    TrackKind kind = TrackKind::River;
    std::optional<Direction> chain;
    int position = 0;
    int row = 0;
    int col = 0;
};

// A track-cell skin, in file order; an escalator skin is turned toward `chain`.
struct TrackSkin {
    TrackKind kind = TrackKind::River;
    std::optional<Direction> chain;
    int row = 0;
    int col = 0;
};

} // namespace core
