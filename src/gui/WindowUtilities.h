#pragma once

// Small display helpers the screens share: vertical drag scrolling with a glide, an endless
// pulse for things that want a tap, the sun rays behind window content, the badge of an offer,
// a progress bar with its count, and the position of an object in the layout space.
//
// Every handler these helpers register lives on the object it animates, so it goes with the
// object (dispose, or the last reference dropped); nothing is left running on a global clock.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform {
class Sprite;
} // namespace platform

namespace gui {

struct KitServices;

// The band a scrolled content stays in: its top and height in the content's parent's space.
struct ScrollBand {
    float top = 0.0f;
    float height = 0.0f;
};

class WindowUtilities {
public:
    static constexpr int kSunRays = 12;
    static constexpr float kSunStepRadians = 0.523599f;
    static constexpr std::uint32_t kProgressBack = 0xCEB34C;
    static constexpr std::uint32_t kProgressFill = 0x01DF00;

    explicit WindowUtilities(const KitServices& kit) : kit_(kit) {}

    // Makes `child` scroll vertically inside `band`. Any scrolling set up on it before is
    // removed first; with isOn false that is all, and the content stays fixed.
    void scroll(const std::shared_ptr<platform::DisplayObject>& child, ScrollBand band, bool isOn = true);

    // An endless pulse of the object's scale, `delta` a frame; `handler`, when given, becomes a
    // touch handler of the object. Each call adds one more pulse.
    static void makeActive(platform::DisplayObject& object, float delta = 0.005f,
                           std::function<void(platform::TouchEvent&)> handler = nullptr);

    // Twelve "sun" rays turned about (centerX, centerY), shown only inside width x height.
    std::shared_ptr<platform::Sprite> createSun(float x, float y, float width, float height, float centerX,
                                                float centerY, float scale = 1.0f) const;
    // The "offer_info" badge at (x, y) with `text` turned across it.
    // The middle of the badge's picture, where its text box's middle lies (pictures laid on it
    // centre there).
    static constexpr float kOfferInfoMiddleX = 128.5f;
    static constexpr float kOfferInfoMiddleY = 76.0f;
    std::shared_ptr<platform::Sprite> createOfferInfo(float x, float y, const std::string& text) const;
    // A bar filled over the fraction a / b of its width (cut to 0..1) with "a/b" over it.
    static std::shared_ptr<platform::Sprite> newProgressBar(float x, float y, float width, float height, int a, int b);
    // The fraction a bar shows: a / b cut to 0..1, 0 when b is not positive.
    static float progressFraction(int a, int b);

    // The sums of x and y of the object and its ancestors (scale and rotation ignored).
    static platform::Point absCoord(const platform::DisplayObject& object);

private:
    struct Scrolling {
        std::weak_ptr<platform::DisplayObject> content;
        platform::HandlerId touch = 0;
        platform::HandlerId frame = 0;
    };
    void stopScrolling(const std::shared_ptr<platform::DisplayObject>& child);

    const KitServices& kit_;
    std::map<const platform::DisplayObject*, Scrolling> scrolling_;
};

} // namespace gui
