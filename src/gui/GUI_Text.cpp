/*
 * Sets up text fields that shrink and wrap within a box, given directly or worked out from a
 * picture, and evens out the sizes of a group. Evening out takes two passes, because the smallest
 * size is known only after the last text has been measured.
 */
#include "gui/GUI_Text.h"

#include "gui/KitServices.h"
#include "platform/display/TextLayout.h"
#include "platform/display/Texture.h"

#include <algorithm>

namespace gui {

GUI_Text::GUI_Text(int x, int y, float width, float height, std::string text, int size, std::uint32_t color,
                   bool isTitle)
    : TextField(width, height, std::move(text), isTitle ? kTitleFont : kBodyFont, static_cast<float>(size), color) {
    setPosition(static_cast<float>(x), static_cast<float>(y));
    setAutoScale(true);
    setWordWrap(true);
}

GUI_Text::GUI_Text(const KitServices& kit, int x, int y, std::string_view texture, std::string text, int size,
                   std::uint32_t color, bool isTitle)
    : GUI_Text(x, y, 0.0f, 0.0f, std::move(text), size, color, isTitle) {
    // When the kit has no such picture, the box stays 0 by 0.
    if (auto picture = kit.texture(texture)) {
        setBoxSize(picture->width() - static_cast<float>(x), picture->height() - static_cast<float>(y));
    }
}

void GUI_Text::shareFittedSize(const std::vector<GUI_Text*>& texts,
                               const std::shared_ptr<const platform::FontRegistry>& fonts) {
    if (texts.empty()) return;
    float shared = texts.front()->fontSize();
    for (GUI_Text* text : texts) {
        text->setFontRegistry(fonts);
        shared = std::min(shared, text->fontSize());
        // A text without a layout counts with its nominal size. Fitted sizes of 60, 48 and 52 give
        // 48 to the three.
        if (const auto* layout = text->layout()) shared = std::min(shared, layout->size);
    }
    for (GUI_Text* text : texts) text->setFontSize(shared);
}

} // namespace gui
