#pragma once

#include <cstdint>

namespace platform {

// The typed properties a tween can drive on its target.
enum class TweenProperty { X, Y, Scale, ScaleX, ScaleY, Rotation, Alpha, Color };

// What a tween needs of its target. Display objects implement it; so can any plain object.
// Rotation is in degrees. Color is a 24-bit RGB value carried in a double; tweens blend it per channel.
class TweenTarget {
public:
    virtual ~TweenTarget() = default;
    virtual double tweenGet(TweenProperty property) const = 0;
    virtual void tweenSet(TweenProperty property, double value) = 0;
};

} // namespace platform
