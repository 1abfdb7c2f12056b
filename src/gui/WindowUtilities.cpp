/*
 * Helpers for windows: drag scrolling, a pulsing highlight, a sun of rays, an offer badge, a
 * progress bar and a position sum. Scrolling is the one that keeps state here, a map from a
 * content's address to its two handlers, so that it can be switched off or replaced later. The
 * others build and return new sprites, attach handlers that carry their own state, or only
 * compute.
 */
#include "gui/WindowUtilities.h"

#include <algorithm>
#include <numbers>

#include "gui/DragScroll.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/TextLook.h"
#include "gui/KitServices.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace gui {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

} // namespace

// Does nothing for a child that is not scrolling, so it can be called at any time.
void WindowUtilities::stopScrolling(const std::shared_ptr<platform::DisplayObject>& child) {
    // Forget entries of contents that are gone, so a reused address finds nothing stale.
    std::erase_if(scrolling_, [](const auto& entry) { return entry.second.content.expired(); });
    auto it = scrolling_.find(child.get());
    if (it == scrolling_.end()) return;
    child->removeTouchHandler(it->second.touch);
    child->removeEnterFrameHandler(it->second.frame);
    scrolling_.erase(it);
}

void WindowUtilities::scroll(const std::shared_ptr<platform::DisplayObject>& child, ScrollBand band, bool isOn) {
    if (!child) return;
    // Runs for switching on as well, so a second call replaces the old band and handlers instead
    // of adding a second pair that would move the content twice.
    stopScrolling(child);
    if (!isOn) return;

    // Shared by the touch and frame handlers: the drag feeds it and the glide after release reads
    // it. It lives as long as either handler does.
    auto state = std::make_shared<DragScroll>(band.top, band.height);
    platform::DisplayObject* content = child.get(); // the handlers live on the content itself
    // The finger is measured on the main stage because the content moves with it; in the content's
    // own space each move would shift the reading.
    const platform::Sprite* space = &kit_.mainStage;
    // Asked anew at each move and glide step, so content that grows or shrinks later is scrolled
    // by its current height.
    auto contentHeight = [content] { return content->height(); };

    Scrolling entry;
    // Held weakly by the map, which therefore does not keep a closed window's content alive.
    entry.content = child;
    entry.touch = child->addTouchHandler([state, content, space, contentHeight](platform::TouchEvent& event) {
        const float y = event.location(*space).y;
        switch (event.phase()) {
        case platform::TouchPhase::Began:
            state->begin(y);
            break;
        case platform::TouchPhase::Moved:
            content->setY(state->move(y, content->y(), contentHeight()));
            break;
        case platform::TouchPhase::Ended:
            state->end();
            break;
        default:
            break;
        }
    });
    entry.frame = child->addEnterFrameHandler([state, content, contentHeight](double) {
        if (state->gliding()) content->setY(state->glide(content->y(), contentHeight()));
    });
    scrolling_[child.get()] = entry;
}

// Pulses the scale by counting frames, so its speed follows the frame rate. Each call adds another
// pulse, and the handlers' ids are not kept.
void WindowUtilities::makeActive(platform::DisplayObject& object, float delta,
                                 std::function<void(platform::TouchEvent&)> handler) {
    platform::DisplayObject* target = &object;
    auto counter = std::make_shared<int>(0);
    object.addEnterFrameHandler([target, counter, delta](double) {
        int& frame = *counter;
        // The first round grows for frames 0 to 59 and shrinks for 61 to 119, so 60 steps up and
        // 59 down. Later rounds start at 1 and take 59 each way. With a delta of 0.001 the scale
        // then swings between 0.001 and 0.060 above its start, without drifting.
        if (frame < 60) {
            target->setScaleX(target->scaleX() + delta);
            target->setScaleY(target->scaleY() + delta);
        } else if (frame > 60 && frame < 120) {
            target->setScaleX(target->scaleX() - delta);
            target->setScaleY(target->scaleY() - delta);
        } else if (frame > 120) {
            frame = 0;
        }
        ++frame;
    });
    if (handler) object.addTouchHandler(std::move(handler));
}

std::shared_ptr<platform::Sprite> WindowUtilities::createSun(float x, float y, float width, float height,
                                                             float centerX, float centerY, float scale) const {
    auto group = std::make_shared<platform::Sprite>();
    group->setPosition(x, y);
    auto rays = std::make_shared<platform::Sprite>();
    for (int i = 0; i < kSunRays; ++i) {
        auto ray = std::make_shared<GUI_Image>(kit_, centerX, centerY, "sun", scale);
        // Without a texture there is no height to halve, so the pivot is left alone.
        if (ray->texture()) ray->setPivot(25.0f, ray->texture()->height() / 2);
        // Each ray is turned one step further than the last about the shared centre. The step is
        // in radians and the rotation is set in degrees.
        ray->setRotation(static_cast<float>(i) * kSunStepRadians * kDegreesPerRadian);
        rays->addChild(ray);
    }
    group->addChild(rays);
    // The clip is in the group's own space, so rays reaching past the given width and height are
    // cut off there.
    group->setClipRect(platform::Rectangle{0.0f, 0.0f, width, height});
    group->setTouchable(false);
    return group;
}

std::shared_ptr<platform::Sprite> WindowUtilities::createOfferInfo(float x, float y, const std::string& text) const {
    auto group = std::make_shared<platform::Sprite>();
    group->addChild(std::make_shared<GUI_Image>(kit_, x, y, "offer_info"));
    auto label = std::make_shared<GUI_Text>(static_cast<int>(x + 23), static_cast<int>(y + 59), 200.0f, 75.0f, text, 40);
    // A tilt of about -11.5 degrees.
    label->setRotation(-0.2f * kDegreesPerRadian);
    TextLook::outline(*label, TextLook::kOnRed); // white on the badge's red
    group->addChild(label);
    return group;
}

float WindowUtilities::progressFraction(int a, int b) {
    // Guards the division and gives an empty bar when there is no goal. Otherwise 3 of 4 gives
    // 0.75, 5 of 4 is held at 1 and a negative count at 0.
    if (b <= 0) return 0.0f;
    return std::clamp(static_cast<float>(a) / static_cast<float>(b), 0.0f, 1.0f);
}

std::shared_ptr<platform::Sprite> WindowUtilities::newProgressBar(float x, float y, float width, float height, int a,
                                                                  int b) {
    constexpr int kRadius = 25;
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    auto bar = std::make_shared<platform::Sprite>();
    bar->setPosition(x, y);
    bar->addChild(std::make_shared<GUI_Quad>(0, 0, w, h, kRadius, 0, kProgressBack, 0, false, false));
    auto fill = std::make_shared<platform::Sprite>();
    fill->addChild(std::make_shared<GUI_Quad>(0, 0, w, h, kRadius, 0, kProgressFill, 0, false, false));
    // The fill is drawn at full size and clipped, not narrowed, so its rounded left corners keep
    // their shape. At a width of 400 and 3 of 4, the first 300 show.
    fill->setClipRect(platform::Rectangle{0.0f, 0.0f, width * progressFraction(a, b), height});
    fill->setName("fill");
    bar->addChild(fill);
    // Writes the counts as given: 5 of 4 reads "5/4" over a full bar.
    auto count = std::make_shared<GUI_Text>(0, 0, width, height, std::to_string(a) + "/" + std::to_string(b),
                                            static_cast<int>(height));
    count->setName("count");
    TextLook::outline(*count); // white on the light fill
    bar->addChild(count);
    return bar;
}

// Adds up the positions of the object and all its parents, leaving out scale, rotation and pivot.
// An object at (10, 20) in a parent at (100, 50) under a root at zero gives (110, 70); under a
// scaled parent the sum differs from the place on screen.
platform::Point WindowUtilities::absCoord(const platform::DisplayObject& object) {
    platform::Point sum;
    for (const platform::DisplayObject* o = &object; o; o = o->parent()) {
        sum.x += o->x();
        sum.y += o->y();
    }
    return sum;
}

} // namespace gui
