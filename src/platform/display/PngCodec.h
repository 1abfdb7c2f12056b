#pragma once

// PNG encoding of RGBA pixels: screenshots, and pictures the game writes to its storage folder.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// rgba holds width * height * 4 bytes, rows top to bottom. Throws std::runtime_error on bad input.
std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> rgba);
// Throws std::runtime_error naming the path when it cannot be written.
void writePngFile(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

} // namespace platform
