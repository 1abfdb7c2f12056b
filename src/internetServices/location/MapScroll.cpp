/*
 * Places the shown map: with "up", a map 7680 tall on a 1920 screen stands at y -5760.
 */
#include "internetServices/location/MapScroll.h"

#include <cmath>

namespace internetServices {

float mapShowY(std::string_view vector, float mapHeight, float screenHeight) {
    return vector == "down" ? 0.0f : screenHeight - mapHeight;
}

float mapShowX(float realWidth, float mapWidth) { return std::floor((realWidth - mapWidth) / 2.0f); }

} // namespace internetServices
