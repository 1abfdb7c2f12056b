#pragma once

// Which cells a booster takes, hits or marks when it is used on a cell, with no display. The
// booster bar hands the plan to the move engine as a move of its own; the booster effects
// walk `destroy_way` in order.
//   take: the item is taken as by a chain and travels to its task box;
//   hit:  the cell's walls and blocker are struck (a box, ice or glass ball goes whatever its
//         counter) and its item stays;
//   mark: the cell joins `destroy_way`.

#include "core/board/Cell.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace core {

class BoardModel;

// The booster slots 0 to 4, in the bar's order.
enum class BoosterSlot : std::uint8_t { Rocket = 0, Dynamite = 1, Magnet = 2, RainbowBomb = 3, Mixer = 4 };

inline constexpr int BOOSTER_SLOTS = 5;

struct BoosterInfo {
    std::string_view kind;         // the booster's name on the board (`current_booster`)
    int availableFrom = 0;         // the first level number that shows it unlocked
    std::string_view icon;         // GUI asset set
    std::string_view lockedIcon;   // level asset set
    int defaultPrice = 0;          // game coins a unit, when the balance table has none
};

inline constexpr std::array<BoosterInfo, BOOSTER_SLOTS> BOOSTERS{{
    {"rocket_sound", 60, "booster1", "rocket_inactive", 799},
    {"dynamite_sound", 32, "booster2", "dynamite_inactive", 599},
    {"magnet", 6, "booster3", "magnet_inactive", 299},
    {"rainbow_bomb_sound", 60, "booster4", "rainbow_bomb_inactive", 899},
    {"mixer_sound", 17, "booster5", "mixer_inactive", 399},
}};

// Whether the booster of `slot` is available on the level numbered `level` (the level being
// played, also on a replay, not the highest reached).
bool boosterAvailable(int slot, int level);

// The rocket's aim: 1 up, 2 right, 3 down, 4 left.
enum class RocketAim : std::uint8_t { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

struct BoosterPlan {
    std::vector<Cell> take;      // in the order taken
    std::vector<Cell> hit;       // in the order hit
    std::vector<Cell> destroy_way; // the rocket's line or the dynamite's block, in effect order
    bool stir = false;           // the mixer: the board's items swap in random pairs
    BoosterSlot slot = BoosterSlot::Magnet; // whose effect plays it
};

// The plan of a booster of `slot` used on (row, col); `aim` is read for the rocket only.
BoosterPlan boosterCells(const BoardModel& board, BoosterSlot slot, Cell at, RocketAim aim = RocketAim::Up);

} // namespace core
