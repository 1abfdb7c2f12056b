#pragma once

// Where the world map stands when it is shown: its bottom (the location's first levels) on screen
// with `vector` "up", its top with "down"; centred across the screen.

#include <string_view>

namespace internetServices {

inline constexpr float kMapTileHeight = 1920.0f;
inline constexpr int kMapTiles = 4;

float mapShowY(std::string_view vector, float mapHeight, float screenHeight = kMapTileHeight);
float mapShowX(float realWidth, float mapWidth);

} // namespace internetServices
