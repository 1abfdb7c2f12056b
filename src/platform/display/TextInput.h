#pragma once

// A one-line text box that takes typed text: a tap gives it the stage's text focus (the shell
// then opens the device keyboard, on desktop SDL's text input), typed text is appended, the
// erase key takes the last character and the confirm key hands the text over and gives the
// focus up, as a phone keyboard's done key does. While empty it shows its prompt in the prompt's
// look.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"

namespace platform {

class TextField;

struct TextInputLook {
    std::string font;
    float promptSize = 45.0f;
    std::uint32_t promptColor = 0xCC0000;
    float textSize = 60.0f;
    std::uint32_t textColor = 0x000000;
};

class TextInput : public Sprite {
public:
    TextInput(float width, float height, std::string prompt, TextInputLook look);

    const std::string& text() const { return text_; }
    bool focused() const { return focused_; }
    // Runs with the text when the player confirms it.
    std::function<void(const std::string&)> onConfirm;

    // What the stage passes on while this input has the focus.
    void typed(std::string_view utf8);
    void erased();
    void confirmed();
    void focusChanged(bool focused);

private:
    void show();

    std::string prompt_;
    TextInputLook look_;
    std::string text_;
    bool focused_ = false;
    std::shared_ptr<TextField> field_;
};

} // namespace platform
