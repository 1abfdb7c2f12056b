#include "gui/meta/NearTap.h"

#include <cmath>
#include <memory>
#include <optional>

#include "platform/display/Sprite.h"
#include "platform/display/Touch.h"

namespace gui {

namespace {
constexpr float kSlop = 10.0f;

bool inside(const platform::DisplayObject& object, const platform::DisplayObject* target) {
    for (const platform::DisplayObject* at = target; at; at = at->parent()) {
        if (at == &object) return true;
    }
    return false;
}
} // namespace

void onNearTap(platform::DisplayObject& object, std::function<void()> tap) {
    auto start = std::make_shared<std::optional<platform::Point>>();
    object.addTouchHandler([&object, start, tap = std::move(tap)](platform::TouchEvent& event) {
        if (!inside(object, event.target().get())) return;
        const platform::DisplayObject& space =
            object.parent() ? static_cast<const platform::DisplayObject&>(*object.parent()) : object;
        const platform::Point at = event.location(space);
        if (event.phase() == platform::TouchPhase::Began) {
            *start = at;
        } else if (event.phase() == platform::TouchPhase::Ended && start->has_value()) {
            const platform::Point from = **start;
            start->reset();
            if (std::fabs(at.x - from.x) < kSlop && std::fabs(at.y - from.y) < kSlop && tap) {
                auto call = tap;
                call();
            }
        }
    });
}

} // namespace gui
