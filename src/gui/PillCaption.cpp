/*
 * Sizes a caption's box to the part of a pill between its round ends. Without the picture there is
 * no size to go by, and make() returns the caption with its 0 x 0 box.
 */
#include "gui/PillCaption.h"

#include <algorithm>

#include "gui/GUI_Text.h"
#include "gui/KitServices.h"
#include "platform/display/Texture.h"

namespace gui {

std::shared_ptr<GUI_Text> PillCaption::make(const KitServices& kit, std::string_view texture, std::string text,
                                            int size, std::uint32_t color) {
    auto caption = std::make_shared<GUI_Text>(0, 0, 0.0f, 0.0f, std::move(text), size, color, true);
    if (auto picture = kit.texture(texture)) span(*caption, 0.0f, picture->width(), picture->height());
    return caption;
}

void PillCaption::span(GUI_Text& caption, float left, float right, float height) {
    // For 0 to 300 at height 100 the end room is 26, so the box is 248 wide and starts at 26; a
    // pill too short for both ends gives width 0, not a negative one.
    const float width = std::max(0.0f, right - left - 2.0f * endRoom(height));
    caption.setPosition((left + right - width) / 2.0f, 0.0f);
    caption.setBoxSize(width, height);
}

} // namespace gui
