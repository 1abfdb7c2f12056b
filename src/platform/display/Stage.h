#pragma once

// The root of the display tree. It has a size and a background colour, turns the one touch
// stream into touch events (hit test from the top, capture until the touch ends, bubbling),
// runs the enter-frame handlers of the objects on it each frame, and draws the tree into a
// Painter. A stage-wide touch lock refuses new touches; lock() and unlock() nest.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/display/Sprite.h"

namespace platform {

class FontRegistry;
class TextInput;
class TouchProcessor;

class Stage : public Sprite {
public:
    Stage(float width, float height, std::uint32_t color = 0x000000);
    ~Stage() override;

    float stageWidth() const { return width_; }
    float stageHeight() const { return height_; }
    void setStageSize(float width, float height);
    // The background colour (0xRRGGBB) each frame starts with.
    std::uint32_t color() const override { return color_; }
    void setColor(std::uint32_t value) override { color_ = value & 0xFFFFFF; }

    // While the lock count is above zero no touch begins and nothing hovers; touches already
    // under way still report to their targets. An unlock without a lock is ignored.
    void lock() { ++lockCount_; }
    void unlock();
    bool isLocked() const { return lockCount_ > 0; }
    int lockCount() const { return lockCount_; }

    // One step of the touch stream, in stage coordinates.
    void injectTouch(TouchPhase phase, float x, float y);
    // Runs every enter-frame handler of the objects on the stage, in tree order.
    void advanceFrame(double seconds);
    // Clears to the background colour and draws the tree.
    void drawFrame(Painter& painter);

    // The text input that typed text goes to; a tap on an input gives it the focus, confirming
    // gives it up. Null when none; the shell shows the keyboard while there is one.
    void setTextFocus(const std::shared_ptr<TextInput>& input);
    std::shared_ptr<TextInput> textFocus() const;
    bool wantsText() const { return textFocus() != nullptr; }
    // Keyboard input for the focused input; ignored when none has the focus.
    void typeText(std::string_view utf8);
    void eraseText();
    void confirmText();

    // Bitmap fonts by name, for the text fields on this stage.
    FontRegistry& fonts() { return *fonts_; }
    const std::shared_ptr<FontRegistry>& fontRegistry() const { return fonts_; }

    // Outside the stage nothing is hit; inside, the stage itself is hit where no child is.
    std::shared_ptr<DisplayObject> hitTest(Point local) override;
    Stage* asStage() override { return this; }

private:
    float width_;
    float height_;
    std::uint32_t color_;
    int lockCount_ = 0;
    std::shared_ptr<FontRegistry> fonts_;
    std::unique_ptr<TouchProcessor> touches_;
    std::weak_ptr<TextInput> textFocus_;
};

} // namespace platform
