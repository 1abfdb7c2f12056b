#pragma once

namespace platform {

// Anything that moves with time: tweens, delayed calls, movie clips, particle systems and
// jugglers themselves (so jugglers nest). The owner of the clock calls advanceTime once a frame.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;

    // True once the object has nothing more to do; a juggler then lets go of it after the
    // advance. Tweens and delayed calls expire when they end; most other things never do.
    virtual bool isExpired() const { return false; }
};

} // namespace platform
