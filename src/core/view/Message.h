#pragma once

// The big message over the board: praise for a long chain, "NO MOVES" before a shuffle, and
// the pulsing "YOU WIN!" while the win question is open. All its tweens run on the board clock.

#include "core/view/BoardContext.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace platform {
class Image;
class TextField;
} // namespace platform

namespace core::view {

class Message : public platform::Sprite {
public:
    // `columnX`: the left edge of the centred 1080 column.
    Message(const BoardContext& context, float columnX);

    // The praise for a chain length: the language key, or "" below five pieces.
    static const char* praiseKey(unsigned chainLength);

    void simpleMessage(const std::string& title);
    void loopedMessage(const std::string& title);
    // Ends a looped message after its current pulse.
    void stopLoop() { playLoopedAnimation_ = false; }
    void messageForPieces(unsigned chainLength);
    void clean();

    const std::string& text() const;
    bool showing() const { return panel_->visible(); }
    bool looping() const { return playLoopedAnimation_; }

private:
    void entrance(std::function<void()> after);
    void pulse();
    void hide();

    const BoardContext& context_;
    std::shared_ptr<platform::Sprite> panel_;
    std::shared_ptr<platform::TextField> text_;
    bool playLoopedAnimation_ = false;
};

} // namespace core::view
