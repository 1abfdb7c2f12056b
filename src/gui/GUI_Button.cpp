#include "gui/GUI_Button.h"

#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/KitServices.h"
#include "gui/TextLook.h"

namespace gui {

GUI_Button::GUI_Button(const KitServices& kit, float x, float y, std::string_view texture, Handler onTap,
                       std::shared_ptr<GUI_Text> text, std::optional<platform::DropShadow> filter)
    : handler(std::move(onTap)) {
    setPosition(x, y);
    std::shared_ptr<platform::DisplayObject> face;
    if (!texture.empty()) face = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, texture);
    setUp(std::move(face), std::move(text), filter);
}

GUI_Button::GUI_Button(float x, float y, std::shared_ptr<platform::DisplayObject> face, Handler onTap,
                       std::shared_ptr<GUI_Text> text, std::optional<platform::DropShadow> filter)
    : handler(std::move(onTap)) {
    setPosition(x, y);
    setUp(std::move(face), std::move(text), filter);
}

void GUI_Button::setUp(std::shared_ptr<platform::DisplayObject> face, std::shared_ptr<GUI_Text> text,
                       std::optional<platform::DropShadow> filter) {
    if (face) addChild(std::move(face));
    if (text) {
        tf_ = std::move(text);
        // A white caption reads on every face, the light yellow and gold ones too, with a ring.
        if (tf_->color() == 0xFFFFFF && !tf_->dropShadow()) TextLook::outline(*tf_);
        addChild(tf_);
    }
    setDropShadow(filter);
    addTouchHandler([this](platform::TouchEvent& event) { onTouch(event); });
}

void GUI_Button::text(std::string value) {
    if (tf_) tf_->setText(std::move(value));
}

void GUI_Button::onTouch(platform::TouchEvent& event) {
    // Only touches that began on this button count; a button inside another would otherwise
    // see its child's touches bubble up.
    if (!contains(event.target().get())) return;
    const platform::DisplayObject& space = parent() ? static_cast<const platform::DisplayObject&>(*parent()) : *this;
    switch (event.phase()) {
    case platform::TouchPhase::Began:
        tap_.began(event.location(space), event.globalPosition());
        break;
    case platform::TouchPhase::Ended:
        if (tap_.ended(event.location(space), event.globalPosition(), tapSlop) && handler) {
            auto call = handler; // the handler may replace itself or remove the button
            call();
        }
        break;
    default:
        break;
    }
}

} // namespace gui
