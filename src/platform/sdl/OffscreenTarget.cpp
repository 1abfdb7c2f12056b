/*
 * Builds a chain of surface, software renderer and painter, each resting on the one before, and
 * reads the result back in two ways. pixel() looks straight into the surface memory, while
 * readPixels() and savePng() go through readRendererPixels(), which asks the renderer and so works
 * for renderers made elsewhere as well.
 */
#include "platform/sdl/OffscreenTarget.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/display/PngCodec.h"
#include "platform/sdl/SdlPainter.h"

namespace platform {

struct OffscreenTarget::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;

    // Also runs when the OffscreenTarget constructor throws halfway, since impl_ is complete by
    // then; the null checks cover the steps not reached. The renderer draws into the surface, so
    // it goes first.
    ~Impl() {
        painter.reset(); // its textures belong to the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenTarget::OffscreenTarget(int width, int height)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("offscreen target needs a positive size");
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl_->surface) throw std::runtime_error(std::string("cannot create offscreen surface: ") + SDL_GetError());
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) throw std::runtime_error(std::string("cannot create software renderer: ") + SDL_GetError());
    impl_->painter = std::make_unique<SdlPainter>(impl_->renderer);
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
OffscreenTarget::~OffscreenTarget() = default;

SDL_Renderer* OffscreenTarget::renderer() const { return impl_->renderer; }

SdlPainter& OffscreenTarget::painter() { return *impl_->painter; }

std::vector<std::uint8_t> OffscreenTarget::readPixels() const {
    int w = 0, h = 0;
    return readRendererPixels(impl_->renderer, w, h);
}

std::uint32_t OffscreenTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    SDL_Surface* s = impl_->surface;
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    const std::uint8_t* p = row + x * 4;
    // RGBA32 means the byte order R, G, B, A in memory on any machine, so bytes 12 34 56 FF give
    // 0x123456; alpha is dropped.
    return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

void OffscreenTarget::savePng(const std::string& path) const {
    writePngFile(path, width_, height_, readPixels());
}

std::vector<std::uint8_t> readRendererPixels(SDL_Renderer* renderer, int& width, int& height) {
    width = height = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The last argument is the row length in bytes, so the rows are packed without padding.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        width = height = 0;
        return {};
    }
    return rgba;
}

} // namespace platform
