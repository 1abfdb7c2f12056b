#pragma once

// The level's animal helper beside the task boxes: its animated clip from its timeline bundle
// ("<name>HBZip", labels "idle" and "act"), its charge gauges and its touch. The countdowns and
// the mechanic live in the move engine; the helper shows the gauge of the chain's colour as the
// engine charges it, acts on screen when the engine says a colour fired, and reports a touch
// (the level decides whether the upgrade window may open).

#include "core/move/HelperCharge.h"
#include "core/view/BoardContext.h"
#include "core/view/BundleConversion.h"
#include "core/view/HStatusBar.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TimelineBundle;
class TimelineClip;
} // namespace platform

namespace core::view {

class Helper : public platform::Sprite {
public:
    // Where the clip stands in the helper, and how big: the bundle's 300 x 340 box scaled to
    // fit right of the task boxes.
    static constexpr float CLIP_X = -10;
    static constexpr float CLIP_Y = 40;
    static constexpr float CLIP_SCALE = 0.7f;
    static constexpr float CLIP_BOX_WIDTH = 300;
    static constexpr float CLIP_BOX_HEIGHT = 340;
    // The gauges' centre, above the helper's head, and their size.
    static constexpr float GAUGE_X = 95;
    static constexpr float GAUGE_Y = -26;
    static constexpr float GAUGE_SCALE = 0.9f;

    Helper(const BoardContext& context, const HelperCharge& charge, BundleConverter convert = {});
    ~Helper() override;

    std::string helperName;
    bool isMulticolor = false;
    std::shared_ptr<HStatusBar> statusBar;

    // The gauge of `color` follows its countdown as the engine left it; a colour without a
    // gauge is passed over.
    void showStatusBar(ColorId color);
    // Every gauge fades out.
    void hideStatusBar();
    // The helper's sound ("<name>_sound") and its clip's "act", back to "idle" after it.
    void doAction();

    // A touch that begins on the helper, its clip or its gauges.
    std::function<void()> onTouch;

    platform::TimelineClip* clip() const { return clip_.get(); }
    // Tear-down with the level: the clip leaves the frame clock.
    void clean();

private:
    void placeClip(const std::shared_ptr<platform::TimelineBundle>& bundle);

    const BoardContext& context_;
    const HelperCharge& charge_;
    std::shared_ptr<platform::TimelineClip> clip_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace core::view
