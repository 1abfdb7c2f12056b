#pragma once

// The shared motions of the menus: the slide (with the stage's touch refused while it runs),
// the reward fly-up and the full-screen darkening around scene changes.
//
// A slide first stops any tween still running on the object, so the last slide asked for wins
// and an earlier one cannot finish later. The touch hold of a stopped slide goes with its tween.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gui/ScreenLocks.h"
#include "platform/display/Geometry.h"

namespace platform {
class DisplayObject;
class Quad;
} // namespace platform

namespace gui {

struct KitServices;

class MenuAnimations {
public:
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kToDarkSeconds = 0.5;
    static constexpr double kFromDarkSeconds = 1.0;
    static constexpr float kDarkAlpha = 0.9f;

    explicit MenuAnimations(const KitServices& kit) : kit_(kit) {}
    // Stops the darkening, whose completion refers to this object.
    ~MenuAnimations();
    MenuAnimations(const MenuAnimations&) = delete;
    MenuAnimations& operator=(const MenuAnimations&) = delete;

    // Moves `obj` to (x, y) in 0.5 s: "easeOutBack" for the transition "open", "easeInBack" for any
    // other. The stage refuses touches meanwhile; `hold`, when given, is let go with the slide.
    void move(const std::shared_ptr<platform::DisplayObject>& obj, float x, float y, std::string_view transition,
              std::function<void()> after = nullptr, LockHold hold = nullptr);

    // The picture and the count rise 300 units and fade to half in 1 s from `point`, then go.
    void getReward(std::string_view texture, platform::Point point, int count);

    // The black panel over everything: to dark (0 to 0.9 in 0.5 s) or from dark (0.9 to 0 in
    // 1 s); then it leaves the stage and `after` runs. The back key waits while it fades.
    void getDark(bool isToDark, std::function<void()> after = nullptr);
    const std::shared_ptr<platform::Quad>& darkPanel() const { return dark_; }

private:
    const KitServices& kit_;
    std::shared_ptr<platform::Quad> dark_;
};

} // namespace gui
