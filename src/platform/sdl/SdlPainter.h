#pragma once

// The Painter over an SDL_Renderer (any backend: OpenGL/GLES in a window, software offscreen).
// Consecutive triangles with the same texture and blend mode go out in one SDL_RenderGeometry
// call. Texture pixels are uploaded on first use and cached for this renderer only. On SDL's
// software renderer, triangles too long for its rasterizer are cut into pieces first
// (SoftwareTriangleLimit.h); accelerated renderers get the triangles as they are.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Painter.h"

struct SDL_Renderer;

namespace platform {

class SdlPainter : public Painter {
public:
    // Does not take ownership of the renderer; the painter must go before it.
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;

    // Uploads the picture over the starts of the coming frames, as much of it as holds anything,
    // in strips of rows (in the order handed over); a draw of it before its strips are all done
    // uploads the rest first, so it is never drawn in part.
    void prepare(const TexturePixels& pixels) override;
    // What a frame start uploads of handed-over pictures: at most so many pixels, in whole rows
    // (2 MB), and for about so long. The copies go in pieces of at most kPreparedPixelsAPiece,
    // the time read after each and after a texture is made; every frame start copies at least
    // one piece or makes one texture. A software GL copies some 100 pixels a microsecond, so a
    // frame takes two to four pieces, but it makes a page's texture in up to 10 ms.
    static constexpr std::size_t kPreparedPixelsPerFrame = 512 * 1024;
    static constexpr std::size_t kPreparedPixelsAPiece = 128 * 1024;
    static constexpr double kPreparedMillisPerFrame = 4.0;
    void setPreparedPixelsPerFrame(std::size_t pixels);
    // A frame whose work before its drawing (since the last frame's drawing ended) took this long
    // uploads nothing, unless the frames before it uploaded nothing kFramesLeavingUploads times
    // in a row (a level's build and its first frame each take about 10 ms).
    static constexpr double kStepMillisLeavingNoUploads = 8.0;
    static constexpr int kFramesLeavingUploads = 2;
    // The time a frame start may spend on those uploads, and the clock the frames' times are
    // read from (seconds; the calling thread's processor time when none is given).
    void setPreparedTimePerFrame(double millis, std::function<double()> clock = {});
    // Destroys the picture's copy (and drops it from the pictures still to upload) and lets its
    // decoded pixels go.
    void evict(const TexturePixels& pixels) override;
    // Whether this renderer holds a copy of the picture, whole or in part.
    bool holdsUpload(const TexturePixels& pixels) const;

    // Frees uploaded copies of pixels that no texture holds any more (done at each frame start).
    void releaseUnused();
    int uploadedTextureCount() const;
    // Pixels held in this renderer's copies; a page whose regions cover only part of it is
    // uploaded as that part.
    std::size_t uploadedPixelCount() const;
    // SDL_RenderGeometry calls since the frame began.
    int drawCallCount() const;

protected:
    void submitTriangles(const TexturePixels* pixels, std::span<const Vertex> vertices, std::span<const int> indices,
                         BlendMode mode) override;
    void applyClip(const std::optional<Rectangle>& clip) override;
    void clear(std::uint32_t color) override;
    void flush() override;

private:
    void uploadPrepared();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
