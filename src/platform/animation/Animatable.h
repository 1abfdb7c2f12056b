#pragma once

namespace platform {

// Anything that moves with time: tweens, delayed calls, movie clips, particle systems and
// jugglers themselves (so jugglers nest). The owner of the clock calls advanceTime once a frame.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

} // namespace platform
