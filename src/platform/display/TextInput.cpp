#include "platform/display/TextInput.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {

namespace {

// The start of the last UTF-8 character of a non-empty text: continuation bytes are 10xxxxxx.
std::size_t lastCharacterStart(const std::string& text) {
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

} // namespace

TextInput::TextInput(float width, float height, std::string prompt, TextInputLook look)
    : prompt_(std::move(prompt)), look_(std::move(look)) {
    // An invisible quad takes the taps over the whole box, also where no text is drawn.
    auto area = std::make_shared<Quad>(width, height, 0xFFFFFF);
    area->setAlpha(0.0f);
    addChild(area);
    field_ = std::make_shared<TextField>(width, height, std::string(), look_.font, look_.promptSize, look_.promptColor);
    field_->setHAlign(HAlign::Center);
    field_->setVAlign(VAlign::Center);
    field_->setAutoScale(true);
    field_->setTouchable(false);
    addChild(field_);
    show();
    addTouchHandler([this](TouchEvent& event) {
        if (event.phase() != TouchPhase::Ended) return;
        if (Stage* on = stage()) on->setTextFocus(std::static_pointer_cast<TextInput>(shared_from_this()));
    });
}

void TextInput::typed(std::string_view utf8) {
    text_ += utf8;
    show();
}

void TextInput::erased() {
    if (text_.empty()) return;
    text_.erase(lastCharacterStart(text_));
    show();
}

void TextInput::confirmed() {
    if (Stage* on = stage()) on->setTextFocus(nullptr);
    if (onConfirm) onConfirm(text_);
}

void TextInput::focusChanged(bool focused) {
    focused_ = focused;
    show();
}

void TextInput::show() {
    const bool prompting = text_.empty() && !focused_;
    field_->setFontSize(prompting ? look_.promptSize : look_.textSize);
    field_->setColor(prompting ? look_.promptColor : look_.textColor);
    // A bar after the text marks the input that typing goes to.
    field_->setText(prompting ? prompt_ : text_ + (focused_ ? "|" : ""));
}

} // namespace platform
