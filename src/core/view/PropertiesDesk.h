#pragma once

// A developer overlay over the level, off unless the game is started with --dev-overlays: a
// desk of number inputs, each setting one property of a live display object when its text is
// confirmed, for tuning a layout on the device.

#include "platform/display/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TextInput;
}

namespace core::view {

class PropertiesDesk : public platform::Sprite {
public:
    static constexpr float WIDTH = 1080, HEIGHT = 544;
    static constexpr float INPUT_X = 240, INPUT_Y = 24, INPUT_STEP = 114, INPUT_WIDTH = 600, INPUT_HEIGHT = 90;

    PropertiesDesk();

    // Adds an input for `object`'s `property`: "x", "y", "scale", "scaleX", "scaleY", "alpha" or
    // "rotation". With `useDegtoRad` the number typed is taken as degrees and kept in radians
    // (the display tree turns radians of "rotation" back into its own degrees). An unknown
    // property gives no input.
    void changePropertyInObject(const std::shared_ptr<platform::DisplayObject>& object, const std::string& property,
                                const std::string& name = "Something", bool useDegtoRad = false);
    // At the level's tear-down: the inputs' handlers, the inputs and the desk itself go.
    void clean();

    int propertiesCounter = 0;
    std::vector<std::shared_ptr<platform::TextInput>> inputs;
};

} // namespace core::view
