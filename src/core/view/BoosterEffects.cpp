/*
 * Plays the board effects of boosters and of the helper as chains of tweens, particle bursts and
 * timers. boosters_animation picks an effect by name, while moveBySpline and the two helper
 * methods send trails or a spinning picture toward a target. Later steps start from a delay or
 * from the end of an earlier step, so the calls return while the effect plays on. Booster pictures
 * go into balloons_ and flying ones into particles_, and both layers get swept whole. Callbacks
 * capture this, so the object and its layers must live until the board clock and the timers have
 * dropped them.
 */
#include "core/view/BoosterEffects.h"

#include "core/board/Cell.h"
#include "core/level/BoosterSchedule.h"
#include "core/move/MoveSteps.h"
#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/TimerGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace core::view {

namespace {

// Point on a cubic Bezier curve: the path starts at p0, ends at p3 and is only drawn toward p1 and
// p2. The weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
platform::Point cubic(platform::Point p0, platform::Point p1, platform::Point p2, platform::Point p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * t * t * u, d = t * t * t;
    return {float(a * p0.x + b * p1.x + c * p2.x + d * p3.x), float(a * p0.y + b * p1.y + c * p2.y + d * p3.y)};
}

} // namespace

double BoosterEffects::effectSeconds(std::string_view kind, std::size_t wayLength) {
    // The first cell costs no step, so a way of 4 cells lasts 3 * ROCKET_STEP. Zero is handled
    // apart because wayLength is unsigned and 0 - 1 would wrap to a huge number.
    if (kind == "rocket_sound") return wayLength > 0 ? ROCKET_STEP * double(wayLength - 1) : 0.0;
    if (kind == "dynamite_sound") return DYNAMITE_BLAST;
    if (kind == "magnet") return MAGNET_PULL;
    if (kind == "rainbow_bomb_sound") return RAINBOW_FIRST;
    if (kind == "mixer_sound") return BOOSTER_IDLE;
    return 0.0;
}

// Picks the neighbour on which the magnet stands: below, or in the bottom row to the left, or in
// its first column to the right. The cell above is left for a board of a single column.
Cell BoosterEffects::magnetCell(int row, int col) {
    if (row < GRID_ROWS - 1) return {row + 1, col};
    if (col > 0) return {row, col - 1};
    if (col < GRID_COLS - 1) return {row, col + 1};
    return {row - 1, col};
}

// Turns the magnet toward the booster's cell: 0 degrees when it stands below, 90 to the left, 270
// to the right. For the left, dx is positive and dy is 0, so atan gives 0 and 90 is added. An
// equal column is answered first, as dx would divide by zero.
float BoosterEffects::magnetRotation(int row, int col) {
    const Cell at = magnetCell(row, col);
    const double dx = cellX(col) - cellX(at.col);
    const double dy = cellY(row) - cellY(at.row);
    if (dx == 0) return dy > 0 ? 180.0f : 0.0f;
    const double degrees = std::atan(dy / dx) * 180.0 / 3.141592653589793;
    return float(degrees + (dx > 0 ? 90.0 : 270.0));
}

// The kind strings must stay the same as in effectSeconds, which gives the duration for each. The
// rainbow bomb and the mixer only play a sound here, and an unknown kind does nothing.
void BoosterEffects::boosters_animation(std::string_view kind, int row, int col, std::span<const Cell> way,
                                        int booster_state) {
    if (kind == "rocket_sound") {
        rocket(row, col, way, booster_state);
    } else if (kind == "dynamite_sound") {
        dynamite(row, col);
    } else if (kind == "magnet") {
        magnet(row, col);
    } else if (kind == "rainbow_bomb_sound") {
        context_.play("rainbow_bomb_sound");
    } else if (kind == "mixer_sound") {
        context_.play("mixer_sound");
    }
}

void BoosterEffects::rocket(int row, int col, std::span<const Cell> way, int booster_state) {
    static constexpr float kTurns[] = {0, 0, 90, 180, 270};
    auto container = std::make_shared<platform::Sprite>();
    // States 0 and 1 leave the rocket unturned, and 2, 3 and 4 turn it by 90, 180 and 270 degrees.
    // The clamp keeps other values inside the table, so 7 reads as 4.
    prepare_booster(row, col, "rocket_sound", *container, kTurns[std::clamp(booster_state, 0, 4)]);
    auto image = container->getChildAt(0);
    image->setAlpha(0);
    platform::Juggler& clock = context_.boardClock;
    bursts_.burst("boosterConfig", "cloud", float(cellX(col)) + 67, float(cellY(row)) + 67, VELOCITY, 0, 0);
    clock.tween(image, 0.07, {.to = {{platform::TweenProperty::Alpha, 1.0}}});
    // Bound to the container, this burst travels with the rocket, and its time covers the whole
    // way: one VELOCITY for each cell.
    bursts_.burst("rocketConfig", "cloud", 67, 135, VELOCITY * double(way.size()), 0, 0, container.get());
    const float half = image->width() / 2;
    for (std::size_t i = 0; i < way.size(); ++i) {
        const Cell cell = way[i];
        const bool last = i + 1 == way.size();
        // The legs are all queued now and told apart by their delay, so the third starts at 2 *
        // VELOCITY, when the second ends. Each carries the same end handler, which acts only on
        // the last.
        clock.tween(container, VELOCITY,
                    {.to = {{platform::TweenProperty::X, cellX(cell.col) + half}, {platform::TweenProperty::Y, cellY(cell.row) + half}},
                     .delay = VELOCITY * double(i),
                     .onStart = [this] { context_.play("rocket_moving_sound"); },
                     .onComplete = [this, container, image, cell, last, &clock] {
                         if (!last) return;
                         bursts_.burst("boosterConfig", "cloud", float(cellX(cell.col)) + 67, float(cellY(cell.row)) + 67,
                                       VELOCITY, 0, 0);
                         clock.tween(image, 0.07, {.to = {{platform::TweenProperty::Alpha, 0.0}},
                                                   .onComplete = [this, container] {
                                                       container->removeFromParent(true);
                                                       balloons_.removeChildren(true);
                                                   }});
                     }});
    }
}

void BoosterEffects::dynamite(int row, int col) {
    auto container = std::make_shared<platform::Sprite>();
    auto image = std::make_shared<platform::Image>(context_.assets.texture("dynamite_sound"));
    image->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    image->setPosition(image->quadWidth() / 2, image->quadHeight() / 2);
    image->setAlpha(0);
    container->addChild(image);
    container->setPosition(float(cellX(col)), float(cellY(row)));
    balloons_.addChild(container);
    platform::Juggler& clock = context_.boardClock;
    bursts_.burst("boosterConfig", "cloud", float(cellX(col)) + 67, float(cellY(row)) + 67, VELOCITY, 0, 0);
    // Three tweens run in turn, 0.07, 0.5 and 0.4 seconds, so the sound and the blast come 0.97
    // seconds after the call.
    clock.tween(image, 0.07, {.to = {{platform::TweenProperty::Alpha, 1.0}}, .onComplete = [this, container, image, &clock] {
        clock.tween(image, 0.5, {.to = {{platform::TweenProperty::Scale, 1.5}}, .transition = "easeOut",
                                 .onComplete = [this, container, image, &clock] {
            clock.tween(image, 0.4, {.to = {{platform::TweenProperty::Scale, 0.7}, {platform::TweenProperty::Alpha, 0.5}},
                                     .onComplete = [this, container, image] {
                context_.play("dynamite_sound");
                if (auto system = bursts_.burst("dynamiteConfig", "cloud", 67, 67, 1.0, 0, 0, container.get()))
                    container->setChildIndex(system.get(), 0);
                // Only the picture is hidden: the blast is a child of the container, which has to
                // stay for the 2 seconds below.
                image->setAlpha(0);
                context_.timers.after(2.0, [container] { container->removeFromParent(true); });
            }});
        }});
    }});
}

void BoosterEffects::magnet(int row, int col) {
    const Cell at = magnetCell(row, col);
    auto container = std::make_shared<platform::Sprite>();
    auto image = std::make_shared<platform::Image>(context_.assets.texture("magnet"));
    image->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    image->setAlpha(0);
    container->addChild(image);
    container->setPosition(float(cellX(at.col)) + 67, float(cellY(at.row)) + 67);
    container->setRotation(magnetRotation(row, col));
    balloons_.addChild(container);
    platform::Juggler& clock = context_.boardClock;
    bursts_.burst("boosterConfig", "cloud", container->x(), container->y(), VELOCITY, 0, 0);
    clock.tween(image, 0.5, {.to = {{platform::TweenProperty::Alpha, 1.0}}, .onComplete = [this, container, image, &clock] {
        context_.play("magnet_sparks_sound");
        bursts_.burst("magnetCircleConfig", "blaze", 0, 0, 1.0, 0, 0, container.get());
        image->setScale(0.8f);
        clock.tween(image, 0.5, {.to = {{platform::TweenProperty::Scale, 1.0}}, .transition = "easeOutInElastic",
                                 .onComplete = [this, container, image, &clock] {
            context_.play("magnet_blast_sound");
            if (auto system = bursts_.burst("magnetConfig", "blaze", 0, 0, 0.5, 0, 0, container.get())) {
                system->config().gravityX = 0;
                // The system hangs in the rotated container, so this gravity turns with the
                // magnet: upward at rotation 0, where the booster's cell is above.
                system->config().gravityY = -500;
                system->setBlendMode(platform::BlendMode::Add);
            }
            bursts_.burst("boosterConfig", "cloud", container->x(), container->y(), VELOCITY, 0, 0);
            clock.tween(image, 1.0, {.to = {{platform::TweenProperty::Alpha, 0.0}},
                                     .onComplete = [container] { container->removeFromParent(true); }});
        }});
    }});
}

void BoosterEffects::prepare_booster(int row, int col, std::string_view name, platform::Sprite& container,
                                     float rotation) {
    auto image = std::make_shared<platform::Image>(context_.assets.texture(name));
    container.addChild(image);
    container.setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    container.setPosition(float(cellX(col)) + image->quadWidth() / 2, float(cellY(row)) + image->quadHeight() / 2);
    container.setRotation(rotation);
    // shared_from_this needs a container already owned by a shared_ptr, as rocket passes it; one
    // on the stack would throw.
    balloons_.addChild(std::static_pointer_cast<platform::Sprite>(container.shared_from_this()));
}

// Flies one particle system along the curve with a tween that has no target and moves the system
// from its callback. The flight takes 8 * VELOCITY; seconds is only handed to the burst.
void BoosterEffects::trailParticle(platform::Point p0, platform::Point p1, platform::Point p2, platform::Point p3,
                                   std::string_view config, std::string_view texture, double seconds, bool scaleIn,
                                   std::function<void()> landed, std::optional<std::uint32_t> tint) {
    auto system = bursts_.burst(config, texture, p0.x, p0.y, seconds, 67, 67);
    if (system && tint) {
        // The particles start and finish in the given colour.
        const platform::ParticleColor colour{float((*tint >> 16) & 0xFF) / 255.0f, float((*tint >> 8) & 0xFF) / 255.0f,
                                             float(*tint & 0xFF) / 255.0f, 1.0f};
        // Each byte of the tint becomes a fraction of 1: 0xFF8000 gives red 1.0, green about 0.5
        // and blue 0.
        system->config().startColor = colour;
        system->config().finishColor = colour;
    }
    auto flight = std::make_shared<platform::Tween>(nullptr, VELOCITY * 8, "easeInOut");
    flight->animate(
        [system, p0, p1, p2, p3, scaleIn](double t) {
            // Without a system the tween still runs, so landed is called all the same.
            if (!system) return;
            platform::Point at = cubic(p0, p1, p2, p3, t);
            system->setPosition(at.x, at.y);
            // Growing trails go from 0.3 to full size at t = 0.7; shrinking ones go from 1 down to
            // 0.3, also at t = 0.7, and stay there.
            system->setScale(float(scaleIn ? std::min(1.0, 0.3 + t) : std::max(0.3, 1 - t)));
        },
        0.0, 1.0);
    flight->setOnComplete([this, landed] {
        // A second after each landing the whole layer is swept, as the trails leave it.
        platform::Sprite& layer = particles_;
        context_.timers.after(1.0, [&layer] { layer.removeChildren(true); });
        if (landed) landed();
    });
    context_.boardClock.add(flight);
}

void BoosterEffects::moveBySpline(platform::Point p0, platform::Point p1, platform::Point p2, platform::Point p3,
                                  std::string_view config, std::string_view texture, bool scaleIn, int num,
                                  std::optional<std::uint32_t> tint) {
    // The trails start later from timers, when the caller's string views may no longer be valid,
    // so the text is copied.
    const std::string cfg(config), tex(texture);
    for (int i = 0; i < num; ++i) {
        context_.timers.after(0.05 * i, [this, p0, p1, p2, p3, cfg, tex, scaleIn, tint] {
            platform::Random& r = context_.effects;
            // Spreads the landings over a square beyond p3: a draw of 0.25 adds 150 to the
            // coordinate. Each trail draws anew when its timer fires.
            platform::Point end{float(p3.x + 200 - r.nextDouble() * 200), float(p3.y + 200 - r.nextDouble() * 200)};
            trailParticle(p0, p1, p2, end, cfg, tex, 2.0, scaleIn, {}, tint);
        });
    }
}

// Sends 15 bursts, 0.05 seconds apart, along one curve whose control points are drawn once, before
// the first start. after runs a single time, when the shared count of landings reaches 15.
void BoosterEffects::helperActionSpline(platform::Point helper, platform::Point p3, std::function<void()> after) {
    platform::Random& r = context_.effects;
    const platform::Point p0{helper.x - 150, helper.y - 200};
    const platform::Point p1{float(p0.x - 300 - r.nextDouble() * 800), float(p0.y - r.nextDouble() * 1000)};
    const platform::Point p2{float(p0.x + r.nextDouble() * 400), float(p0.y + 200 + r.nextDouble() * 800)};
    auto landed = std::make_shared<int>(0);
    for (int i = 0; i < 15; ++i) {
        context_.timers.after(0.05 * i, [this, p0, p1, p2, p3, landed, after] {
            auto system = bursts_.burst("helperConfig", "nailed", p0.x, p0.y, 0.5, 67, 67);
            auto flight = std::make_shared<platform::Tween>(nullptr, VELOCITY * 5, "easeInOut");
            flight->animate(
                [system, p0, p1, p2, p3](double t) {
                    if (!system) return;
                    platform::Point at = cubic(p0, p1, p2, p3, t);
                    system->setPosition(at.x, at.y);
                    system->setScale(float(std::min(1.0, 0.3 + t)));
                },
                0.0, 1.0);
            flight->setOnComplete([this, landed, after] {
                platform::Sprite& layer = particles_;
                // The last burst starts 0.7 seconds after the first, so with timers and board
                // clock at the same rate it lands before the first sweep, which waits 1 second.
                context_.timers.after(1.0, [&layer] { layer.removeChildren(true); });
                if (++*landed == 15 && after) after();
            });
            context_.boardClock.add(flight);
        });
    }
}

void BoosterEffects::helperActionLinear(platform::Point helper, platform::Point p3, std::function<void(int, int)> after) {
    platform::Random& r = context_.effects;
    const platform::Point p0{helper.x - 150, helper.y - 200};
    // A whole number from 5 to 15 that sets the spin: at scale 1, a value of 10 turns the shot by
    // 5 degrees per update.
    const double speed = std::ceil(r.nextDouble() * 10 + 5);
    auto shot = std::make_shared<platform::Sprite>();
    auto image = std::make_shared<platform::Image>(context_.assets.texture("helper_turtle_power"));
    shot->addChild(image);
    shot->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    // The start varies by up to 150 to each side and lies about 200 to 300 above p0.
    shot->setPosition(float(p0.x + 67.5 + std::ceil(r.nextDouble() * 300 - 150)),
                      float(p0.y + std::ceil(-100 - r.nextDouble() * 100) - 100));
    particles_.addChild(shot);
    bursts_.burst("boosterConfig", "cloud", image->quadWidth() / 2, image->quadHeight() / 2, VELOCITY, 0, 0, shot.get());
    const double delay = r.nextDouble() * 0.3;
    platform::Juggler& clock = context_.boardClock;
    clock.tween(shot, 4 * VELOCITY, {.to = {{platform::TweenProperty::Scale, 1.5}}, .delay = delay});
    clock.tween(shot, 4 * VELOCITY,
                {.to = {{platform::TweenProperty::X, p3.x + 67.5}, {platform::TweenProperty::Y, p3.y + 67.5},
                        {platform::TweenProperty::Scale, 1.0}},
                 .delay = delay,
                 .onUpdate = [shot, speed] { shot->setRotation(shot->rotation() - float(int(shot->scaleX() * speed / 2))); },
                 .onComplete = [this, shot, image, p3, after] {
                     bursts_.burst("boosterConfig", "cloud", image->quadWidth() / 2, image->quadHeight() / 2, 0.2, 0, 0,
                                   shot.get());
                     // The shot stays 0.6 seconds with its picture hidden, because the burst just
                     // started is its child.
                     image->setVisible(false);
                     context_.timers.after(0.6, [shot] { shot->removeFromParent(true); });
                     // Row comes from y and column from x, cut to whole cells: an x of 2.5 *
                     // PIECE_QUAD is column 2.
                     if (after) after(int(p3.y / PIECE_QUAD), int(p3.x / PIECE_QUAD));
                 }});
}

} // namespace core::view
