#pragma once

// Display helpers for effects that fly over the board: a booster's picture centred on a cell,
// particle trails on a cubic curve (the helpers' trails, the tins' sprays) and the turtle's
// projectile. The boosters and helpers decide what to hit; these only draw it, on the board
// clock, with the trails' starts on one-shot timers.

#include "core/board/Cell.h"
#include "core/view/BoardContext.h"
#include "core/view/Bursts.h"
#include "platform/display/Geometry.h"

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace platform {
class Sprite;
}

namespace core::view {

class BoosterEffects {
public:
    BoosterEffects(const BoardContext& context, platform::Sprite& balloonLayer, platform::Sprite& particlesLayer,
                   Bursts& bursts)
        : context_(context), balloons_(balloonLayer), particles_(particlesLayer), bursts_(bursts) {}

    // The on-board effect of a booster kind ("rocket_sound", "dynamite_sound", "magnet",
    // "rainbow_bomb_sound", "mixer_sound") used on (row, col) along `way` (the cells a rocket
    // or dynamite passes, in order); `booster_state` turns the rocket (1 up, 2 right, 3 down,
    // 4 left). It only draws: the cells are taken by the move engine's booster move, whose
    // duplicates travel and cells break at the moments of the same booster's schedule.
    void boosters_animation(std::string_view kind, int row, int col, std::span<const Cell> way, int booster_state = 0);
    // How long a kind's effect plays before the last duplicate starts its travel (the glow
    // of the rainbow bomb's first piece).
    static double effectSeconds(std::string_view kind, std::size_t wayLength);
    // Where the magnet stands for a booster cell: below it, else left, else right, else above;
    // and its turn in degrees.
    static Cell magnetCell(int row, int col);
    static float magnetRotation(int row, int col);

    // The picture `name` in `container`, the container centred on the cell and turned by
    // `rotation` degrees, on the balloon layer.
    void prepare_booster(int row, int col, std::string_view name, platform::Sprite& container, float rotation = 0);
    // `num` particles flying from p0 to spread ends around p3 on a cubic curve through p1
    // and p2, one every 50 ms, each over 1.12 s, growing (scaleIn) or shrinking.
    void moveBySpline(platform::Point p0, platform::Point p1, platform::Point p2, platform::Point p3,
                      std::string_view config, std::string_view texture, bool scaleIn = true, int num = 15,
                      std::optional<std::uint32_t> tint = std::nullopt);
    // The dog's and raccoon's trail from the helper to a cell corner; `after` when the last
    // particle lands.
    void helperActionSpline(platform::Point helper, platform::Point p3, std::function<void()> after);
    // The turtle's shot from the helper to a cell corner; `after(row, col)` when it lands.
    void helperActionLinear(platform::Point helper, platform::Point p3, std::function<void(int, int)> after);

private:
    void rocket(int row, int col, std::span<const Cell> way, int booster_state);
    void dynamite(int row, int col);
    void magnet(int row, int col);
    void trailParticle(platform::Point p0, platform::Point p1, platform::Point p2, platform::Point p3,
                       std::string_view config, std::string_view texture, double seconds, bool scaleIn,
                       std::function<void()> landed, std::optional<std::uint32_t> tint = std::nullopt);

    const BoardContext& context_;
    platform::Sprite& balloons_;
    platform::Sprite& particles_;
    Bursts& bursts_;
};

} // namespace core::view
