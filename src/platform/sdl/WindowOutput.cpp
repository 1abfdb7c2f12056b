#include <SDL.h>

#include <stdexcept>

#include "platform/sdl/OffscreenTarget.h"
#include "platform/display/PngCodec.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/DisplayOutput.h"
#include "platform/sdl/PixelScale.h"

namespace platform {

namespace {

class WindowOutput : public DisplayOutput {
public:
    WindowOutput(WindowSize size, Log& log) {
        window_ = makeWindow(size);
        if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) {
            // A machine without a GPU driver (a virtual display) can still show the game.
            log.warn(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            SDL_DestroyWindow(window_);
            throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
        }
        painter_ = std::make_unique<SdlPainter>(renderer_);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) log.info(std::string("window: drawing with ") + info.name);
    }

    ~WindowOutput() override {
        painter_.reset(); // its textures belong to the renderer
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
    }

    Painter& painter() override { return *painter_; }

    void outputSize(int& width, int& height) const override {
        if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
    }

    Point windowToOutput(Point window) const override {
        int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        outputSize(outputWidth, outputHeight);
        return windowToPixels(window, windowWidth, windowHeight, outputWidth, outputHeight);
    }

    bool showsFrames() const override { return true; }

    void present() override { SDL_RenderPresent(renderer_); }

    void savePng(const std::string& path) override {
        int width = 0, height = 0;
        auto rgba = readRendererPixels(renderer_, width, height);
        if (rgba.empty()) throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
        writePngFile(path, width, height, rgba);
    }

private:
    // SDL's renderer on the desktop draws with OpenGL, and makes a window that was not made for
    // it anew (closed, made again, shown again) before its first frame: the window is made for
    // OpenGL at once. Without OpenGL it is made plain, for the other renderers.
    static SDL_Window* makeWindow(WindowSize size) {
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        for (const Uint32 api : {Uint32{SDL_WINDOW_OPENGL}, Uint32{0}}) {
            if (SDL_Window* window = SDL_CreateWindow("Chainpaw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                      size.width, size.height, flags | api))
                return window;
        }
        return nullptr;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

} // namespace

std::unique_ptr<DisplayOutput> openWindowOutput(WindowSize size, Log& log) {
    return std::make_unique<WindowOutput>(size, log);
}

} // namespace platform
