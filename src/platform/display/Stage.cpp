/*
 * Links the root of the display tree to its surroundings: touches go to the TouchProcessor, frame
 * steps to the listeners on the stage, typed text to the focused input. The focus is a weak
 * reference, so the stage keeps no input alive, and the text calls go through textFocus(), which
 * filters out an input that has left the stage.
 */
#include "platform/display/Stage.h"

#include "platform/display/FontRegistry.h"
#include "platform/display/Painter.h"
#include "platform/display/TextInput.h"
#include "platform/display/TouchProcessor.h"

namespace platform {

Stage::Stage(float width, float height, std::uint32_t color)
    : width_(width), height_(height), color_(color & 0xFFFFFF), fonts_(std::make_shared<FontRegistry>()),
      touches_(std::make_unique<TouchProcessor>(*this)) {
    setBlendMode(BlendMode::Normal);
}

// Defaulted here, where TouchProcessor is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
Stage::~Stage() = default;

void Stage::setStageSize(float width, float height) {
    width_ = width;
    height_ = height;
}

void Stage::unlock() {
    if (lockCount_ > 0) --lockCount_;
}

void Stage::injectTouch(TouchPhase phase, float x, float y) { touches_->inject(phase, {x, y}); }

void Stage::advanceFrame(double seconds) {
    // Collecting shared pointers first lets handlers change the tree: an object removed meanwhile
    // stays alive, and one added waits for the next call.
    std::vector<std::shared_ptr<DisplayObject>> listeners;
    collectEnterFrame(listeners);
    for (auto& object : listeners) {
        // An earlier handler may have taken this object off the stage.
        if (object->stage() == this) object->runEnterFrame(seconds);
    }
}

void Stage::drawFrame(Painter& painter) {
    painter.beginFrame(color_);
    renderWithState(painter);
    painter.endFrame();
}

std::shared_ptr<DisplayObject> Stage::hitTest(Point local) {
    if (!visible() || !touchable() || isLocked()) return nullptr;
    // The far edges are outside: at width 800, x = 0 can hit and x = 800 cannot.
    if (local.x < 0 || local.y < 0 || local.x >= width_ || local.y >= height_) return nullptr;
    if (auto hit = Sprite::hitTest(local)) return hit;
    return shared_from_this();
}

void Stage::setTextFocus(const std::shared_ptr<TextInput>& input) {
    const auto before = textFocus_.lock();
    if (before == input) return;
    // Stored before the callbacks, so focusChanged already finds the new owner in place.
    textFocus_ = input;
    if (before) before->focusChanged(false);
    if (input) input->focusChanged(true);
}

std::shared_ptr<TextInput> Stage::textFocus() const {
    auto input = textFocus_.lock();
    // An input taken off the stage takes no more text.
    if (input && input->stage() != this) return nullptr;
    return input;
}

void Stage::typeText(std::string_view utf8) {
    if (auto input = textFocus()) input->typed(utf8);
}

void Stage::eraseText() {
    if (auto input = textFocus()) input->erased();
}

void Stage::confirmText() {
    if (auto input = textFocus()) input->confirmed();
}

} // namespace platform
