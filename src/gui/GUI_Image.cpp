/*
 * Builds a picture from a named kit texture and applies its shadow, place, scale and turn in one
 * constructor.
 */
#include "gui/GUI_Image.h"

#include <numbers>

#include "gui/KitServices.h"

namespace gui {

GUI_Image::GUI_Image(const KitServices& kit, float x, float y, std::string_view image, float scale, float rotation,
                     bool isFlip, std::optional<platform::DropShadow> filter)
    : Image(kit.texture(image)) {
    setDropShadow(filter);
    setName(std::string(image));
    setPosition(x, y);
    setScaleX(isFlip ? -scale : scale);
    setScaleY(scale);
    // The base class takes degrees: pi / 2 comes out as 90.
    setRotation(rotation * 180.0f / std::numbers::pi_v<float>);
}

} // namespace gui
