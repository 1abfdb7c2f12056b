#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/Animatable.h"
#include "platform/animation/Easing.h"
#include "platform/animation/TweenTarget.h"

namespace platform {

// Moves properties of a target from their values at the start to the given end values over
// `duration` seconds along an easing curve. Start values are read from the target when the
// tween starts, that is on the first advance after its delay, so a tween queued behind
// another one picks up where the first one left the property.
//
// The tween holds its target, so a target taken off the display mid-tween stays valid until
// the tween ends. A tween may also run without a target, driving only numeric setters.
//
// Callbacks may do anything, including removing this tween from its juggler, purging the
// juggler or dropping the last outside reference to the target.
class Tween : public Animatable {
public:
    using Callback = std::function<void()>;
    using Setter = std::function<void(double)>;

    explicit Tween(std::shared_ptr<TweenTarget> target, double duration = 0.0,
                   std::string_view transition = "linear");
    Tween(std::shared_ptr<TweenTarget> target, double duration, EasingFunction transition);

    // Starts over with a new target and duration, forgetting properties, setters, callbacks,
    // delay, repeats and reverse; for reuse of a finished tween.
    void reset(std::shared_ptr<TweenTarget> target, double duration,
               std::string_view transition = "linear");

    // Drives `property` to `endValue`. Calling it again for the same property changes the end.
    // Color is a 24-bit RGB value; it is blended per channel.
    void animate(TweenProperty property, double endValue);
    // Drives an arbitrary number from `startValue` to `endValue` through `setter`.
    void animate(Setter setter, double startValue, double endValue);

    void moveTo(double x, double y);
    void scaleTo(double scale);
    void fadeTo(double alpha);

    void setTransition(std::string_view name); // throws std::invalid_argument for unknown names
    void setTransition(EasingFunction function);

    // Seconds before the tween starts; only meaningful before the first advance.
    void setDelay(double seconds);
    double delay() const { return delay_; }
    // How many times the tween runs; 0 repeats forever.
    void setRepeatCount(int count);
    int repeatCount() const { return repeatCount_; }
    // Pause between two runs.
    void setRepeatDelay(double seconds) { repeatDelay_ = seconds; }
    double repeatDelay() const { return repeatDelay_; }
    // With reverse, every second run goes backwards (yoyo).
    void setReverse(bool reverse) { reverse_ = reverse; }
    bool reverse() const { return reverse_; }

    // onStart: once, on the first advance after the delay. onUpdate: after every advance that
    // wrote values. onRepeat: at the end of each run that another run follows. onComplete:
    // once, after the final values are written.
    void setOnStart(Callback callback) { onStart_ = std::move(callback); }
    void setOnUpdate(Callback callback) { onUpdate_ = std::move(callback); }
    void setOnRepeat(Callback callback) { onRepeat_ = std::move(callback); }
    void setOnComplete(Callback callback) { onComplete_ = std::move(callback); }

    void advanceTime(double seconds) override;
    bool isExpired() const override { return isComplete(); }

    const std::shared_ptr<TweenTarget>& target() const { return target_; }
    double duration() const { return duration_; }
    // Seconds into the current run; negative while waiting out a delay.
    double currentTime() const { return currentTime_; }
    // The eased progress of the current run as last written (0 before the start).
    double progress() const { return progress_; }
    bool isComplete() const { return complete_; }

private:
    struct PropertyTrack {
        TweenProperty property;
        double startValue;
        double endValue;
        bool started;
    };
    struct SetterTrack {
        Setter setter;
        double startValue;
        double endValue;
    };

    // Advances within one run; returns the time left over when the run ended and another follows.
    double advanceWithinRun(double seconds);
    void writeValues(double ratio);
    // Runs a callback; false when the callback reset the tween, which ends the advance.
    bool invoke(const Callback& callback, unsigned generation);

    std::shared_ptr<TweenTarget> target_;
    double duration_ = 0.0;
    EasingFunction transition_;
    std::vector<PropertyTrack> properties_;
    std::vector<SetterTrack> setters_;

    double delay_ = 0.0;
    int repeatCount_ = 1;
    double repeatDelay_ = 0.0;
    bool reverse_ = false;

    Callback onStart_;
    Callback onUpdate_;
    Callback onRepeat_;
    Callback onComplete_;

    double currentTime_ = 0.0;
    double progress_ = 0.0;
    int runsLeft_ = 1;     // counting the current one; 0 when repeating forever
    int runIndex_ = 0;     // which run is playing, for reverse
    bool started_ = false;
    bool complete_ = false;
    unsigned generation_ = 0;  // counts resets
};

} // namespace platform
