#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animatable.h"
#include "platform/animation/DelayedCall.h"
#include "platform/animation/Easing.h"
#include "platform/animation/Tween.h"
#include "platform/animation/TweenTarget.h"

namespace platform {

// Everything Juggler::tween needs to set up a tween in one call (every member has an
// initializer, so designated initializers may leave any of them out):
//   juggler.tween(image, 0.5, {.to = {{TweenProperty::Alpha, 0.0}}, .transition = "easeOutBack",
//                              .onComplete = [] { ... }});
struct TweenSpec {
    std::vector<std::pair<TweenProperty, double>> to{};
    double delay = 0.0;
    std::string transition = "linear";
    EasingFunction transitionFunction{};  // when set, used instead of `transition`
    int repeatCount = 1;                // 0 = forever
    double repeatDelay = 0.0;
    bool reverse = false;
    std::function<void()> onStart{};
    std::function<void()> onUpdate{};
    std::function<void()> onRepeat{};
    std::function<void()> onComplete{};
};

// A clock for animatables: each advance moves everything it holds by the same time, and lets
// go of tweens and delayed calls that have ended. A juggler is itself an animatable, so
// jugglers nest: a juggler inside another is one object of the outer one, taking it out
// pauses everything in it, and purging either touches only its own contents.
//
// Callbacks run during an advance may add and remove objects, purge this juggler or drop
// their own last reference; objects added during an advance first move in the next one.
// A juggler that a callback may destroy should itself be held by a std::shared_ptr.
class Juggler : public Animatable, public std::enable_shared_from_this<Juggler> {
public:
    Juggler() = default;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Adding what is already held, nothing, or the juggler itself changes nothing.
    void add(std::shared_ptr<Animatable> object);
    void remove(const Animatable* object);
    void remove(const std::shared_ptr<Animatable>& object) { remove(object.get()); }
    bool contains(const Animatable* object) const;
    bool contains(const std::shared_ptr<Animatable>& object) const { return contains(object.get()); }

    // A tween of `target` over `duration` seconds, set up from `spec` and added.
    std::shared_ptr<Tween> tween(std::shared_ptr<TweenTarget> target, double duration,
                                 const TweenSpec& spec = {});
    // Calls `callback` once after `delay` seconds. The returned handle cancels it
    // (handle->cancel() or juggler.remove(handle)).
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> callback, double delay);
    // Calls `callback` every `interval` seconds, `repeatCount` times (0 = until cancelled).
    std::shared_ptr<DelayedCall> repeatCall(std::function<void()> callback, double interval,
                                            int repeatCount = 0);

    // Removes every tween of `target` held directly by this juggler.
    void removeTweens(const TweenTarget* target);
    void removeTweens(const std::shared_ptr<TweenTarget>& target) { removeTweens(target.get()); }
    bool containsTweens(const TweenTarget* target) const;

    // Lets go of everything this juggler holds (nested jugglers are let go of, not purged).
    void purge();

    void advanceTime(double seconds) override;

    // Multiplies every advance; 1 by default, 0 freezes the juggler in place.
    void setTimeScale(double scale) { timeScale_ = scale; }
    double timeScale() const { return timeScale_; }
    // Scaled seconds advanced so far.
    double elapsedTime() const { return elapsedTime_; }
    // Objects held now.
    std::size_t size() const;
    bool isEmpty() const { return size() == 0; }

private:
    void compact();

    // Slots emptied during an advance stay in place as nullptr until it ends, so indices
    // taken by the running loop stay valid.
    std::vector<std::shared_ptr<Animatable>> objects_;
    double timeScale_ = 1.0;
    double elapsedTime_ = 0.0;
    int advanceDepth_ = 0;
    bool hasGaps_ = false;
};

} // namespace platform
