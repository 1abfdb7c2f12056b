#include "app/LayoutSpace.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace app {

LayoutSpace layoutSpaceFor(int screenWidth, int screenHeight) {
    if (screenHeight <= 0 || screenWidth < 0)
        throw std::invalid_argument("layout space: the screen is " + std::to_string(screenWidth) + " x " +
                                    std::to_string(screenHeight) + " pixels; it needs a height above 0");
    LayoutSpace space;
    space.layoutScale = static_cast<double>(screenHeight) / LayoutSpace::layoutHeight;
    // width / (height / 1920) in whole numbers: dividing by the rounded scale would give 1079 for
    // some 9:16 screens (720 x 1280 among them) instead of 1080.
    space.realWidth = static_cast<int>(static_cast<std::int64_t>(screenWidth) * LayoutSpace::layoutHeight / screenHeight);
    return space;
}

} // namespace app
