#pragma once

#include "core/board/Cell.h"
#include "core/board/Direction.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// Kind of one wall-lattice slot.
enum class WallKind : std::uint8_t { Default, Temporary, Eternal, Bridge, Invisible };

std::string_view wallKindName(WallKind kind);
std::optional<WallKind> wallKindFromName(std::string_view name);

// The directions an invisible slot lets pass. An empty list lets every direction pass;
// a list whose names are all unknown lets none pass, so emptiness is kept apart from
// the mask.
struct Passage {
    std::uint8_t mask = 0;
    bool empty = true;

    bool lets(Direction d) const { return empty || (mask & directionBit(d)) != 0; }
    void add(Direction d) {
        mask = std::uint8_t(mask | directionBit(d));
        empty = false;
    }
    void addUnknown() { empty = false; }
    friend bool operator==(const Passage&, const Passage&) = default;
};

// One slot of the wall lattice.
struct Wall {
    int position = 0;
    int row = 0;
    int col = 0;
    WallKind _type = WallKind::Default;
    bool _pass = true;
    bool _can_be_destroyed = false;
    Passage _passage;
    std::optional<Direction> location; // side or corner of (row, col) the picture stands on

    // The name the access rule reads: "wall" for both wall kinds, "bridge", "invisible",
    // "default" for an empty slot.
    std::string_view name() const;
    bool onCorner() const;
    // The access rule through this slot for a step toward `d`: an empty or broken slot and
    // a bridge pass, an invisible slot passes its listed directions, a wall stops the step.
    bool letsPass(Direction d) const {
        if (_pass) return true;
        switch (_type) {
        case WallKind::Invisible: return _passage.lets(d);
        case WallKind::Temporary:
        case WallKind::Eternal: return false;
        case WallKind::Bridge:
        case WallKind::Default: return true;
        }
        return true;
    }

    // Makes the slot a wall of `type` at `location` of its cell. A bridge on a side, or a
    // location outside the eight directions, leaves the slot as it is.
    void wallsFactory(WallKind type, std::optional<Direction> where, const Passage& passage, bool pass);
    // A temporary wall becomes breakable; with `play_animation` it breaks at once.
    // Returns true when the slot broke. Inline: every taken cell asks its eight slots.
    bool check_on_destroy(bool play_animation = false) {
        if (_type != WallKind::Temporary) return false;
        _can_be_destroyed = true;
        return play_animation && destroy_walls();
    }
    // A breakable slot breaks: empty and passing again. Returns true when it broke.
    bool destroy_walls() {
        if (!_can_be_destroyed) return false;
        _can_be_destroyed = false;
        _type = WallKind::Default;
        _pass = true;
        return true;
    }
};

// The wall lattice: 17 slots a row laid over cell corners, sides and centres. The slot of
// cell (r, c) toward d is 34 r + 2 c + offset(d); slots 0 to 288 are addressed.
struct WallLattice {
    static constexpr int semi_row = 17;
    static constexpr int SLOT_COUNT = 2 * semi_row * (GRID_ROWS - 1) + 2 * (GRID_COLS - 1) + 2 * semi_row + 2 + 1;

    // Slot offsets by direction. Inline, as every step the access rule judges reads one slot.
    static constexpr std::array<int, DIRECTION_COUNT> kOffsets{
        0, 1, 2, semi_row, semi_row + 2, 2 * semi_row, 2 * semi_row + 1, 2 * semi_row + 2};
    static constexpr int offset(Direction d) { return kOffsets[std::size_t(d)]; }
    static constexpr int get_walls_position(int row, int col, Direction d) {
        return 2 * semi_row * row + 2 * col + offset(d);
    }
};

} // namespace core
