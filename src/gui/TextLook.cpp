/*
 * Gives a text its dark ring and short drop through one shadow setting.
 */
#include "gui/TextLook.h"

#include "platform/display/DisplayObject.h"

namespace gui {

void TextLook::outline(platform::DisplayObject& text, std::uint32_t colour) {
    text.setDropShadow(platform::DropShadow{0.0f, kDrop, colour, 1.0f, kOutlineWidth});
}

} // namespace gui
