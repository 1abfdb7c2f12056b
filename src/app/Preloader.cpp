#include "app/Preloader.h"

#include <cmath>
#include <numbers>

#include "core/assets/EmbeddedAssets.h"
#include "platform/animation/Juggler.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Log.h"

using namespace platform;

namespace app {

namespace {

constexpr float kGradientPivot = 160.0f;
constexpr float kFootprintPivotX = 63.0f;
constexpr float kFootprintPivotY = 68.0f;

// The mask picture: three quarter arcs of a ring of radius 140 drawn 34 wide with round ends,
// each starting 15 degrees past a quarter (clockwise from the right) and 30 degrees apart.
// The round ends are taken in by widening each arc by the angle the end cap covers.
constexpr float kRingInner = 123.0f;
constexpr float kRingOuter = 157.0f;
constexpr float kArcSpan = 90.0f;
constexpr float kArcStarts[3] = {15.0f, 135.0f, 255.0f};
constexpr float kCapDegrees = 7.0f;
constexpr int kArcSegments = 18;

Point onCircle(float radius, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

// Per-channel blend, as the tween blends colours.
std::uint32_t blend(std::uint32_t from, std::uint32_t to, double ratio) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * ratio)) << shift;
    }
    return out;
}

} // namespace

Preloader::Preloader(SpinnerFiles files, FontRegistry& fonts, Juggler& clock, Log& log) {
    for (const std::string& problem : files.problems) log.warn(problem);
    addGradient(std::move(files.gradient));
    addFootprint(std::move(files.footprint));
    addTitle(std::move(files.titleFont), fonts);
    startMotion(clock);
}

void Preloader::addGradient(std::shared_ptr<Texture> texture) {
    gradient_ = std::make_shared<Sprite>();
    addChild(gradient_);
    if (!texture) return;
    for (auto& arc : gradientArcs_) {
        arc = std::make_shared<Image>(texture);
        arc->setPivot(kGradientPivot, kGradientPivot);
        arc->setColor(kDarkTint);
        gradient_->addChild(arc);
    }
}

void Preloader::addFootprint(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    footprint_ = std::make_shared<Image>(texture);
    footprint_->setPivot(kFootprintPivotX, kFootprintPivotY);
    footprint_->setColor(kDarkTint);
    addChild(footprint_);
}

void Preloader::addTitle(std::shared_ptr<BitmapFont> font, FontRegistry& fonts) {
    const std::string name = core::StartupFiles::titleFontName;
    if (font) fonts.registerFont(name, std::move(font));
    title_ = std::make_shared<TextField>(500.0f, 50.0f, core::StartupFiles::spinnerCaption, name, 50.0f, kGoldTint);
    // Gold on the sky blue needs a dark ring to read.
    title_->setDropShadow(platform::DropShadow{0.0f, 3.0f, 0x4A2A00, 1.0f, 3.0f});
    title_->setBold(true);
    // The title face's line is taller than its size (94 for 84), so at size 50 a line does not fit
    // the 50-high box and would not be laid out at all; shrinking to the box keeps it readable.
    title_->setAutoScale(true);
    title_->setHAlign(HAlign::Center);
    title_->setPosition(-250.0f, 160.0f);
    addChild(title_);
}

std::vector<std::vector<Point>> Preloader::ringArcs(float degrees) {
    std::vector<std::vector<Point>> arcs;
    for (float start : kArcStarts) {
        const float from = start + degrees - kCapDegrees;
        const float span = kArcSpan + 2 * kCapDegrees;
        std::vector<Point> polygon;
        for (int i = 0; i <= kArcSegments; ++i) polygon.push_back(onCircle(kRingOuter, from + span * i / kArcSegments));
        for (int i = kArcSegments; i >= 0; --i) polygon.push_back(onCircle(kRingInner, from + span * i / kArcSegments));
        arcs.push_back(std::move(polygon));
    }
    return arcs;
}

void Preloader::startMotion(Juggler& clock) {
    clock.tween(gradient_, kGradientTurnSeconds, {.to = {{TweenProperty::Rotation, -360.0}}, .repeatCount = 0});

    // The arcs turn on their own; each copy of the gradient carries them as its mask, in its own
    // space, so they stand turned by the difference of the two angles. Added after the gradient's
    // tween, so each frame reads the gradient's angle of that frame.
    std::weak_ptr<Sprite> gradient = gradient_;
    std::array<std::weak_ptr<Image>, 3> arcs;
    for (std::size_t i = 0; i < arcs.size(); ++i) arcs[i] = gradientArcs_[i];
    std::weak_ptr<float> angle = maskAngle_;
    auto turnArcs = std::make_shared<Tween>(nullptr, kMaskTurnSeconds);
    turnArcs->animate(
        [gradient, arcs, angle](double degrees) {
            auto spinner = gradient.lock();
            auto maskAngle = angle.lock();
            if (!spinner || !maskAngle) return;
            *maskAngle = static_cast<float>(degrees);
            const auto polygons = ringArcs(*maskAngle - spinner->rotation());
            for (std::size_t i = 0; i < arcs.size(); ++i) {
                auto image = arcs[i].lock();
                if (!image) continue;
                std::vector<Point> mask = polygons[i];
                for (Point& p : mask) p = {p.x + kGradientPivot, p.y + kGradientPivot};
                image->setMask(std::move(mask));
            }
        },
        0.0, 360.0);
    turnArcs->setRepeatCount(0);
    clock.add(turnArcs);

    // The tint runs on a plain number and is handed to every tinted picture.
    std::vector<std::weak_ptr<Image>> tinted(arcs.begin(), arcs.end());
    tinted.push_back(footprint_);
    auto tint = std::make_shared<Tween>(nullptr, kTintSeconds);
    tint->animate(
        [tinted](double ratio) {
            const std::uint32_t color = blend(kDarkTint, kGoldTint, ratio);
            for (const auto& weak : tinted)
                if (auto image = weak.lock()) image->setColor(color);
        },
        0.0, 1.0);
    tint->setRepeatCount(0);
    tint->setReverse(true);
    clock.add(tint);
}

std::uint32_t Preloader::tint() const {
    if (footprint_) return footprint_->color();
    return gradientArcs_[0] ? gradientArcs_[0]->color() : kDarkTint;
}

float Preloader::gradientRotation() const { return gradient_->rotation(); }

} // namespace app
