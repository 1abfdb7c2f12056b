#pragma once

// The loading spinner: a gradient ring cut by three turning arcs, a paw print over it, both
// tinted from dark red to gold and back, and "Loading..." under it. Its origin is the spinner's
// centre.
//
// The turning and the tint run on the clock given at construction, all the time, shown or not.
// That clock must be one that nothing purges (not the frame clock, which a level's tear-down
// empties): the game root's lasting clock.
//
// Making the spinner registers the title font "WiGuru_2", which every title text of the game
// uses, with the stage's fonts.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/SpinnerFiles.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"

namespace platform {
class BitmapFont;
class FontRegistry;
class Image;
class Juggler;
class Log;
class TextField;
class Texture;
} // namespace platform

namespace app {

class Preloader : public platform::Sprite {
public:
    static constexpr float kMaskTurnSeconds = 1.0f;     // clockwise
    static constexpr float kGradientTurnSeconds = 1.5f; // counter-clockwise
    static constexpr float kTintSeconds = 1.5f;         // each way
    static constexpr std::uint32_t kDarkTint = 0x4C0000;
    static constexpr std::uint32_t kGoldTint = 0xF9AC00;

    // Pictures and the font come from the package files, read before or here; a missing one is
    // logged and left out, so the spinner shows what it has.
    Preloader(SpinnerFiles files, platform::FontRegistry& fonts, platform::Juggler& clock, platform::Log& log);

    // The tint the gradient and the paw print have now.
    std::uint32_t tint() const;
    // The angles (degrees, clockwise) of the arcs and of the gradient now.
    float maskRotation() const { return *maskAngle_; }
    float gradientRotation() const;

    // The three arcs of the ring that let the gradient show, as polygons about the spinner's
    // origin, turned by `degrees`.
    static std::vector<std::vector<platform::Point>> ringArcs(float degrees);

private:
    void addGradient(std::shared_ptr<platform::Texture> texture);
    void addFootprint(std::shared_ptr<platform::Texture> texture);
    void addTitle(std::shared_ptr<platform::BitmapFont> font, platform::FontRegistry& fonts);
    void startMotion(platform::Juggler& clock);

    std::shared_ptr<platform::Sprite> gradient_; // turns; holds one masked copy of the picture per arc
    std::array<std::shared_ptr<platform::Image>, 3> gradientArcs_{};
    std::shared_ptr<platform::Image> footprint_;
    std::shared_ptr<platform::TextField> title_;
    std::shared_ptr<float> maskAngle_ = std::make_shared<float>(0.0f);
};

} // namespace app
