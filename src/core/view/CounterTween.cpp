/*
 * Moves a whole number over a fixed time by rounding a tween's value before each call to the
 * setter.
 */
#include "core/view/CounterTween.h"

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"

#include <cmath>

namespace core::view {

void counters_anim(platform::Juggler& frameClock, std::shared_ptr<platform::Tween>& slot, long from, long to,
                   std::function<void(long)> set, std::function<void()> completion) {
    // Must come before the slot is overwritten, or two run-ups would drive the display together.
    if (slot) frameClock.remove(slot.get());
    slot = std::make_shared<platform::Tween>(nullptr, COUNTER_SECONDS, "easeOut");
    slot->animate([set](double value) { set(std::lround(value)); }, double(from), double(to));
    if (completion) slot->setOnComplete(std::move(completion));
    frameClock.add(slot);
}

} // namespace core::view
