/*
 * Recognises taps on a display object by feeding its touch events to a TapRule. The rule is
 * created once per registration and shared with the handler, so what it noted at Began is still
 * there when Ended arrives.
 */
#include "gui/meta/NearTap.h"

#include <memory>

#include "gui/TapRule.h"
#include "platform/display/Sprite.h"
#include "platform/display/Touch.h"

namespace gui {

namespace {
constexpr float kSlop = 10.0f;

// Walks up the parents, so a touch on a child counts too; a null target is outside.
bool inside(const platform::DisplayObject& object, const platform::DisplayObject* target) {
    for (const platform::DisplayObject* at = target; at; at = at->parent()) {
        if (at == &object) return true;
    }
    return false;
}
} // namespace

void onNearTap(platform::DisplayObject& object, std::function<void()> tap) {
    auto rule = std::make_shared<TapRule>();
    object.addTouchHandler([&object, rule, tap = std::move(tap)](platform::TouchEvent& event) {
        if (!inside(object, event.target().get())) return;
        const platform::DisplayObject& space =
            object.parent() ? static_cast<const platform::DisplayObject&>(*object.parent()) : object;
        const platform::Point at = event.location(space);
        if (event.phase() == platform::TouchPhase::Began) {
            rule->began(at, event.globalPosition());
        } else if (event.phase() == platform::TouchPhase::Ended) {
            if (rule->ended(at, event.globalPosition(), kSlop) && tap) {
                // The copy keeps the callable alive should the tap drop this handler.
                auto call = tap;
                call();
            }
        }
    });
}

} // namespace gui
