/*
 * Keeps a list of shared animatables and moves them all by the same scaled time, dropping those
 * that report themselves expired. Advancing runs callbacks that may change the list, so while an
 * advance is running, removal only empties slots and additions go to the end. The emptied slots
 * are closed up by `compact` once the outermost advance is over. Tweens and delayed calls built
 * here go through the same `add` as objects made elsewhere.
 */
#include "platform/animation/Juggler.h"

#include <algorithm>

namespace platform {

void Juggler::add(std::shared_ptr<Animatable> object) {
    if (!object || object.get() == this || contains(object.get())) return;
    objects_.push_back(std::move(object));
}

void Juggler::remove(const Animatable* object) {
    if (!object) return;
    for (std::shared_ptr<Animatable>& slot : objects_) {
        if (slot.get() == object) {
            // Release outside the slot: the object's destructor may call back into this juggler.
            std::shared_ptr<Animatable> released = std::move(slot);
            slot = nullptr;
            hasGaps_ = true;
            // Closes the gap before `released` goes out of scope, so a destructor that calls back
            // finds the list already settled.
            compact();
            return;
        }
    }
}

bool Juggler::contains(const Animatable* object) const {
    if (!object) return false;
    return std::any_of(objects_.begin(), objects_.end(),
                       [object](const std::shared_ptr<Animatable>& slot) { return slot.get() == object; });
}

std::shared_ptr<Tween> Juggler::tween(std::shared_ptr<TweenTarget> target, double duration,
                                      const TweenSpec& spec) {
    auto tween = spec.transitionFunction
                     ? std::make_shared<Tween>(std::move(target), duration, spec.transitionFunction)
                     : std::make_shared<Tween>(std::move(target), duration, spec.transition);
    for (const auto& [property, endValue] : spec.to) tween->animate(property, endValue);
    tween->setDelay(spec.delay);
    tween->setRepeatCount(spec.repeatCount);
    tween->setRepeatDelay(spec.repeatDelay);
    tween->setReverse(spec.reverse);
    tween->setOnStart(spec.onStart);
    tween->setOnUpdate(spec.onUpdate);
    tween->setOnRepeat(spec.onRepeat);
    tween->setOnComplete(spec.onComplete);
    // Added last: an unknown transition name, a negative repeat count or a property without a
    // target throws above, and the juggler is then unchanged.
    add(tween);
    return tween;
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> callback, double delay) {
    auto call = std::make_shared<DelayedCall>(std::move(callback), delay);
    add(call);
    return call;
}

std::shared_ptr<DelayedCall> Juggler::repeatCall(std::function<void()> callback, double interval,
                                                 int repeatCount) {
    auto call = std::make_shared<DelayedCall>(std::move(callback), interval, repeatCount);
    add(call);
    return call;
}

void Juggler::removeTweens(const TweenTarget* target) {
    if (!target) return;
    // Holds the removed tweens until the function returns, so no destructor can change `objects_`
    // while the loop walks it.
    std::vector<std::shared_ptr<Animatable>> released;
    for (std::shared_ptr<Animatable>& slot : objects_) {
        const auto* tween = dynamic_cast<const Tween*>(slot.get());
        if (tween && tween->target().get() == target) {
            released.push_back(std::move(slot));
            slot = nullptr;
            hasGaps_ = true;
        }
    }
    compact();
}

bool Juggler::containsTweens(const TweenTarget* target) const {
    if (!target) return false;
    return std::any_of(objects_.begin(), objects_.end(), [target](const std::shared_ptr<Animatable>& slot) {
        const auto* tween = dynamic_cast<const Tween*>(slot.get());
        return tween && tween->target().get() == target;
    });
}

void Juggler::purge() {
    // Moved out first: destroying the objects may call back into this juggler.
    std::vector<std::shared_ptr<Animatable>> released;
    released.swap(objects_);
    if (advanceDepth_ > 0) {
        // The running advance still walks its index range: keep it valid with empty slots.
        objects_.resize(released.size());
        hasGaps_ = true;
    }
}

void Juggler::advanceTime(double seconds) {
    // Keeps this juggler alive should a callback drop its last owner.
    const std::shared_ptr<Juggler> self = weak_from_this().lock();
    // Scales multiply through nesting: with 0.5 on this juggler and 0.5 on one inside it, an
    // advance of 0.2 moves the inner one's objects by 0.05.
    const double scaled = seconds * timeScale_;
    elapsedTime_ += scaled;

    // A count rather than a flag, since a callback may advance this juggler again; the inner
    // advance must not compact the list under the outer loop.
    ++advanceDepth_;
    // Objects added from here on sit beyond `count` and first move in the next advance.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        // A copy of the pointer keeps the object alive if its own callback removes it, and stays
        // valid if an addition reallocates the vector.
        std::shared_ptr<Animatable> object = objects_[i];
        if (!object) continue;
        if (!object->isExpired()) object->advanceTime(scaled);
        // Looks at the slot again because a callback may have emptied it meanwhile.
        if (object->isExpired() && i < objects_.size() && objects_[i] == object) {
            objects_[i] = nullptr;
            hasGaps_ = true;
        }
    }
    --advanceDepth_;
    compact();
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(),
                                                  [](const auto& slot) { return slot != nullptr; }));
}

void Juggler::compact() {
    if (advanceDepth_ > 0 || !hasGaps_) return;
    // The remaining objects keep their order, so they go on advancing in the order they were
    // added.
    std::erase(objects_, nullptr);
    hasGaps_ = false;
}

} // namespace platform
