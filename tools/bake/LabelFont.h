#pragma once
// The face that labels the check sheets when no --font is given (fonts-dejavu-core, always installed).

namespace bake {

inline constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace bake
