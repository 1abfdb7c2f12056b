#pragma once

// A picture of one GUI texture, scaled uniformly, turned about its top-left corner (radians)
// and optionally mirrored horizontally, with an optional drop shadow as its filter.

#include <optional>
#include <string_view>

#include "platform/display/Image.h"

namespace gui {

struct KitServices;

class GUI_Image : public platform::Image {
public:
    GUI_Image(const KitServices& kit, float x, float y, std::string_view image, float scale = 1.0f, float rotation = 0.0f,
              bool isFlip = false, std::optional<platform::DropShadow> filter = std::nullopt);
};

} // namespace gui
