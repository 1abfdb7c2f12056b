#pragma once

// A headless render target: an RGBA surface with SDL's software renderer on it. It draws the
// same display tree as a window does, for tests, screenshots and the scripted driver.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlPainter.h"

struct SDL_Renderer;

namespace platform {

class OffscreenTarget {
public:
    // Throws std::runtime_error with SDL's reason when the surface or renderer cannot be made.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const;
    SdlPainter& painter();

    // The current picture, RGBA, rows top to bottom.
    std::vector<std::uint8_t> readPixels() const;
    // 0xRRGGBB of one pixel (0 outside the target).
    std::uint32_t pixel(int x, int y) const;
    void savePng(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_;
    int height_;
};

// The picture of any renderer's current target, RGBA, rows top to bottom; width and height are
// set to its output size. Empty on failure.
std::vector<std::uint8_t> readRendererPixels(SDL_Renderer* renderer, int& width, int& height);

} // namespace platform
