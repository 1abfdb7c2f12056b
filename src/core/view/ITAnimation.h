#pragma once

// A task box's animation: the crate (`TAbox`) or the paint tin (`TAtin`) that reacts to the
// pieces of its colour a move brings.

#include "platform/display/Sprite.h"

namespace core::view {

class ITAnimation : public platform::Sprite {
public:
    // Plays this move's hit; `left` is what is left of the task after the count.
    virtual void animateIt(int left) = 0;
    virtual void voiceIt() = 0;
    virtual void clean() {}
    // Collecting, or done (the count reached 0 and the box shows it for good).
    virtual bool done() const = 0;
};

} // namespace core::view
