/*
 * Turns elapsed time into eased values and writes them to a target's properties and to numeric
 * setters. `advanceTime` feeds time to `advanceWithinRun` piece by piece, which waits out delays,
 * writes the values, calls the callbacks and decides whether another run follows. Time below zero
 * means waiting, for the first delay as well as for the pause between runs. Callbacks may reset
 * the tween while it advances, so a generation number is compared after each one.
 */
#include "platform/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/animation/AnimationTime.h"

namespace platform {
namespace {

// Exact at both ends: p = 0 gives `from`, p = 1 gives `to`, whatever rounding the difference
// would have.
double interpolate(double from, double to, double p) { return (1.0 - p) * from + p * to; }

std::uint32_t asRgb(double color) {
    if (!(color > 0.0)) return 0;  // also catches NaN
    // Clamped before the cast, because converting a double outside the integer's range is
    // undefined. A fraction is cut off.
    return static_cast<std::uint32_t>(std::min(color, double(0xFFFFFF)));
}

// Blends two 24-bit RGB colours channel by channel; overshooting curves are clamped per channel.
double blendColor(double from, double to, double p) {
    const std::uint32_t a = asRgb(from);
    const std::uint32_t b = asRgb(to);
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        // Halfway from 0xFF0000 to 0x0000FF, red and blue each come to 127.5 and round to 128,
        // giving 0x800080. Blending the packed numbers directly would let one channel spill into
        // the next.
        const double channel = interpolate(double((a >> shift) & 0xFF), double((b >> shift) & 0xFF), p);
        const long rounded = std::clamp(std::lround(channel), 0L, 255L);
        result |= std::uint32_t(rounded) << shift;
    }
    return double(result);
}

// Durations too short to measure, negative ones and NaN become exactly 0, so the code below can
// recognise a zero-length run with a plain `> 0.0` test.
double validDuration(double seconds) { return seconds > kTimeEpsilon ? seconds : 0.0; }

} // namespace

Tween::Tween(std::shared_ptr<TweenTarget> target, double duration, std::string_view transition)
    : Tween(std::move(target), duration, EasingFunction(easingByName(transition))) {}

Tween::Tween(std::shared_ptr<TweenTarget> target, double duration, EasingFunction transition)
    : target_(std::move(target)), duration_(validDuration(duration)), transition_(std::move(transition)) {
    // `writeValues` calls the curve without checking it, so it must never be empty.
    if (!transition_) transition_ = easingByName("linear");
}

void Tween::reset(std::shared_ptr<TweenTarget> target, double duration, std::string_view transition) {
    // Looked up before anything changes: an unknown name throws and leaves the tween as it was.
    EasingFunction curve = easingByName(transition);
    target_ = std::move(target);
    duration_ = validDuration(duration);
    transition_ = std::move(curve);
    properties_.clear();
    setters_.clear();
    delay_ = 0.0;
    repeatCount_ = 1;
    repeatDelay_ = 0.0;
    reverse_ = false;
    onStart_ = nullptr;
    onUpdate_ = nullptr;
    onRepeat_ = nullptr;
    onComplete_ = nullptr;
    currentTime_ = 0.0;
    progress_ = 0.0;
    runsLeft_ = 1;
    runIndex_ = 0;
    started_ = false;
    complete_ = false;
    ++generation_;
}

void Tween::animate(TweenProperty property, double endValue) {
    if (!target_) throw std::logic_error("tween: a property needs a target");
    for (PropertyTrack& track : properties_) {
        if (track.property == property) {
            // A track that has already started keeps its start value, so the next write blends
            // from the old start to the new end.
            track.endValue = endValue;
            return;
        }
    }
    properties_.push_back({property, 0.0, endValue, false});
}

void Tween::animate(Setter setter, double startValue, double endValue) {
    if (setter) setters_.push_back({std::move(setter), startValue, endValue});
}

void Tween::moveTo(double x, double y) {
    animate(TweenProperty::X, x);
    animate(TweenProperty::Y, y);
}

void Tween::scaleTo(double scale) { animate(TweenProperty::Scale, scale); }

void Tween::fadeTo(double alpha) { animate(TweenProperty::Alpha, alpha); }

void Tween::setTransition(std::string_view name) { transition_ = easingByName(name); }

void Tween::setTransition(EasingFunction function) {
    transition_ = function ? std::move(function) : EasingFunction(easingByName("linear"));
}

void Tween::setDelay(double seconds) {
    const double delay = std::max(0.0, seconds);
    // Shifts the clock by the change in delay instead of setting it. On a new tween, a delay of 2
    // gives -2; changing it to 0.5 then gives -2 + 2 - 0.5 = -0.5.
    currentTime_ += delay_ - delay;
    delay_ = delay;
}

void Tween::setRepeatCount(int count) {
    if (count < 0) throw std::invalid_argument("tween: repeat count must be 0 (forever) or more");
    repeatCount_ = count;
    // Runs already played count against the new total; the current run always finishes.
    runsLeft_ = count == 0 ? 0 : std::max(1, count - (started_ ? runIndex_ : 0));
}

void Tween::advanceTime(double seconds) {
    if (complete_ || !(seconds > 0.0)) return;
    // A long frame may span the end of a run: the rest of it goes on into the next run.
    double remaining = seconds;
    while (remaining > 0.0 && !complete_) remaining = advanceWithinRun(remaining);
}

double Tween::advanceWithinRun(double seconds) {
    currentTime_ += seconds;
    if (!timeReached(currentTime_, 0.0)) return 0.0;  // still waiting out a delay
    currentTime_ = std::max(currentTime_, 0.0);

    double leftover = 0.0;
    const bool runEnds = timeReached(currentTime_, duration_);
    if (runEnds) {
        // A zero-length run takes one whole advance, so repeating it cannot spin forever.
        leftover = duration_ > 0.0 ? std::max(0.0, currentTime_ - duration_) : 0.0;
        currentTime_ = duration_;
    }

    const unsigned generation = generation_;
    if (!started_) {
        started_ = true;
        if (!invoke(onStart_, generation)) return 0.0;
    }

    // Comes after onStart, so a property changed by that callback is still picked up as the start
    // value.
    writeValues(duration_ > 0.0 ? currentTime_ / duration_ : 1.0);
    if (!invoke(onUpdate_, generation)) return 0.0;
    if (!runEnds) return 0.0;

    // 0 means forever and is never counted down; a count of 3 goes to 2, then 1, and the run that
    // ends at 1 completes the tween.
    if (runsLeft_ != 1) {
        if (runsLeft_ > 1) --runsLeft_;
        ++runIndex_;
        currentTime_ = -repeatDelay_;
        if (!invoke(onRepeat_, generation)) return 0.0;
        return leftover;
    }
    // Set before the callback, so onComplete may reset the tween for another use without the flag
    // being raised again afterwards.
    complete_ = true;
    invoke(onComplete_, generation);
    return 0.0;
}

bool Tween::invoke(const Callback& callback, unsigned generation) {
    if (callback) {
        // A copy, since the callback may replace itself (or reset the whole tween) while it runs.
        Callback call = callback;
        call();
    }
    return generation == generation_;
}

void Tween::writeValues(double ratio) {
    // Odd runs play the curve mirrored in time: a quarter of the way in, it is read at 0.75. A
    // tween with reverse and two runs therefore ends at its start value.
    const bool backwards = reverse_ && (runIndex_ % 2 == 1);
    progress_ = transition_(backwards ? 1.0 - ratio : ratio);
    if (target_) {
        for (PropertyTrack& track : properties_) {
            // Read once and kept for later runs, so each repeat covers the same range rather than
            // starting where the last one ended.
            if (!track.started) {
                track.startValue = target_->tweenGet(track.property);
                track.started = true;
            }
            const double value = track.property == TweenProperty::Color
                                     ? blendColor(track.startValue, track.endValue, progress_)
                                     : interpolate(track.startValue, track.endValue, progress_);
            target_->tweenSet(track.property, value);
        }
    }
    // By index: a setter may add further setters to this tween.
    for (std::size_t i = 0; i < setters_.size(); ++i) {
        const SetterTrack& track = setters_[i];
        const double value = interpolate(track.startValue, track.endValue, progress_);
        // Copied because a setter that adds another may reallocate `setters_` and destroy the
        // function while it is running.
        Setter setter = track.setter;
        setter(value);
    }
}

} // namespace platform
