#include "platform/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SoftwareTriangleLimit.h"
#include "platform/display/Texture.h"
#include "platform/display/TriangleSplit.h"

namespace platform {

namespace {

SDL_BlendMode multiplyMode() {
    // SDL's MUL: dst = src * dst + dst * (1 - srcAlpha), so transparent parts leave dst alone.
    return SDL_BLENDMODE_MUL;
}

SDL_BlendMode composedMultiply() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode toSdl(BlendMode mode) {
    switch (mode) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return multiplyMode();
    case BlendMode::Auto:
    case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 channel(std::uint32_t color, int shift) { return static_cast<Uint8>((color >> shift) & 0xFF); }

// Pixels uploaded beyond the part of a page in use, so the linear filter reads the same
// neighbours at a region's edge as it would on the whole page.
constexpr int kFilterMargin = 2;


// How much of a page side to upload: what its regions use and what this draw reaches (`reached`
// is the largest texture coordinate, 0..1 over the page), with the filter's margin.
int uploadSide(int used, float reached, int whole) {
    const int drawn = static_cast<int>(std::ceil(std::clamp(reached, 0.0f, 1.0f) * static_cast<float>(whole)));
    return std::min(whole, std::max(used, drawn) + kFilterMargin);
}

// The main thread's processor time: a frame's share is what its own work took, however busy the
// machine is with other programs.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

struct SdlPainter::Impl {
    // A page's copy for this renderer: the part from its top-left corner that has been drawn
    // from, which is all of it unless the page is mostly empty (TexturePixels::usedWidth).
    struct Upload {
        std::weak_ptr<const TexturePixels> source;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int rowsDone = 0; // rows copied from the top; the texture is drawn only once all are
    };

    SDL_Renderer* renderer;
    bool software = false;
    std::unordered_map<std::uint64_t, Upload> uploads;
    // To upload before they are drawn, at frame starts in strips of rows, so no frame copies a
    // whole page; a draw of a picture whose strips are not all done uploads the rest at once.
    std::deque<std::weak_ptr<const TexturePixels>> prepared;
    std::size_t preparedPixelsPerFrame = kPreparedPixelsPerFrame;
    double preparedMillisPerFrame = kPreparedMillisPerFrame;
    std::function<double()> uploadClock = threadSeconds;
    std::optional<double> frameEnded; // when the last frame's drawing ended, on uploadClock
    int framesLeftUploads = 0; // frames in a row that left their uploads to the next
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    SDL_Texture* white = nullptr; // made on the first solid draw (solidTexture)
    BlendMode batchMode = BlendMode::Normal;
    bool clippedAway = false;
    int drawCalls = 0;
    bool reportedUploadFailure = false;
    bool reportedDecodeFailure = false;
    std::vector<Vertex> pieces;
    std::vector<int> pieceIndices;
    std::vector<Vertex> fan;
    std::vector<int> fanIndices;

    explicit Impl(SDL_Renderer* r) : renderer(r) {
        SDL_RendererInfo info;
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    ~Impl() {
        for (auto& [id, upload] : uploads)
            if (upload.texture) SDL_DestroyTexture(upload.texture);
        if (white) SDL_DestroyTexture(white);
    }

    // A GPU renderer draws solid colour with a program of its own, which the driver builds the
    // first time it is drawn: the window's first frames wait for one program per kind of draw.
    // A texture of one white pixel turns solid triangles into textured ones of the same colour
    // (the texel multiplies each vertex colour by one), so pictures and solid colour share one
    // program. The software renderer draws solid triangles faster as they are.
    SDL_Texture* solidTexture() {
        if (software) return nullptr;
        if (!white) {
            white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
            if (!white) return nullptr; // solid triangles then draw as they are
            const std::uint32_t opaqueWhite = 0xFFFFFFFFu;
            SDL_UpdateTexture(white, nullptr, &opaqueWhite, sizeof opaqueWhite);
            SDL_SetTextureScaleMode(white, SDL_ScaleModeLinear);
        }
        return white;
    }

    // The upload that covers every texture coordinate of `corners`, whole; made, made larger or
    // finished when there is none yet that is.
    const Upload& uploadFor(const TexturePixels& pixels, std::span<const Vertex> corners) {
        float reachedU = 0.0f, reachedV = 0.0f;
        for (const Vertex& v : corners) {
            reachedU = std::max(reachedU, v.u);
            reachedV = std::max(reachedV, v.v);
        }
        Upload& upload = uploadStarted(pixels, reachedU, reachedV);
        copyRows(pixels, upload, upload.height);
        return upload;
    }

    // The upload covering texture coordinates up to `reachedU`, `reachedV`, its texture made but
    // perhaps not all its rows copied. A smaller one is made anew.
    Upload& uploadStarted(const TexturePixels& pixels, float reachedU, float reachedV) {
        // Texture coordinates run over the page, which a page baked cut to its used part is smaller than.
        const int width = std::min(pixels.width(), uploadSide(pixels.usedWidth(), reachedU, pixels.pageWidth()));
        const int height = std::min(pixels.height(), uploadSide(pixels.usedHeight(), reachedV, pixels.pageHeight()));
        auto it = uploads.find(pixels.id());
        if (it != uploads.end()) {
            if (width <= it->second.width && height <= it->second.height) return it->second;
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            uploads.erase(it);
        }
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture) {
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        } else if (!reportedUploadFailure) {
            reportedUploadFailure = true; // a texture the renderer refuses draws nothing, once reported
            std::fprintf(stderr, "[display] cannot upload a %dx%d texture: %s\n", width, height, SDL_GetError());
        }
        return uploads[pixels.id()] = {pixels.weak_from_this(), texture, width, height};
    }

    // Copies the upload's rows on to row `until`. Once every row is there, the renderer holds its
    // own copy, so the decoded pixels may go; another renderer that needs them has them decoded
    // again from the picture's bytes.
    void copyRows(const TexturePixels& pixels, Upload& upload, int until) {
        until = std::min(until, upload.height);
        if (!upload.texture || upload.rowsDone >= until) return;
        const int pitch = pixels.width() * 4;
        const SDL_Rect rows{0, upload.rowsDone, upload.width, until - upload.rowsDone};
        std::span<const std::uint8_t> rgba;
        try {
            rgba = pixels.rgba();
        } catch (const TextureError& error) {
            // Bytes that read as a picture once but no longer decode: it draws nothing, once reported.
            if (!reportedDecodeFailure) std::fprintf(stderr, "[display] cannot decode a picture: %s\n", error.what());
            reportedDecodeFailure = true;
            SDL_DestroyTexture(upload.texture);
            upload.texture = nullptr;
            return;
        }
        const std::uint8_t* from = rgba.data() + static_cast<std::size_t>(upload.rowsDone) * pitch;
        if (SDL_UpdateTexture(upload.texture, &rows, from, pitch) != 0) return;
        upload.rowsDone = until;
        if (upload.rowsDone == upload.height) pixels.releaseRgba();
    }

    // SDL's software rasterizer draws long textured triangles wrongly (SoftwareTriangleLimit.h);
    // such triangles are cut into pieces it draws right. The spans are left alone when nothing
    // is too long, which is nearly always.
    void fitSoftwareLimit(const TexturePixels* pixels, std::span<const Vertex>& corners,
                          std::span<const int>& triangles) {
        float scaleX = 1.0f, scaleY = 1.0f;
        SDL_RenderGetScale(renderer, &scaleX, &scaleY);
        float scale = std::max({scaleX, scaleY, 1e-6f});
        float maxEdge = softwareSafeEdge(pixels ? pixels->pageWidth() : 1, pixels ? pixels->pageHeight() : 1) / scale;
        if (!hasLongEdge(corners, triangles, maxEdge)) return;
        splitLongEdges(corners, triangles, maxEdge, visibleArea(), pieces, pieceIndices);
        corners = pieces;
        triangles = pieceIndices;
    }

    // The drawing area with a margin for SDL's truncation of corners to whole pixels.
    Rectangle visibleArea() const {
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer, &viewport);
        return {-2.0f, -2.0f, static_cast<float>(viewport.w) + 4.0f, static_cast<float>(viewport.h) + 4.0f};
    }

    void setBlend(SDL_Texture* texture, BlendMode mode) {
        SDL_BlendMode sdlMode = toSdl(mode);
        if (texture) {
            if (SDL_SetTextureBlendMode(texture, sdlMode) != 0 && mode == BlendMode::Multiply)
                SDL_SetTextureBlendMode(texture, composedMultiply());
        } else if (SDL_SetRenderDrawBlendMode(renderer, sdlMode) != 0 && mode == BlendMode::Multiply) {
            SDL_SetRenderDrawBlendMode(renderer, composedMultiply());
        }
    }

    void flush() {
        if (indices.empty()) return;
        setBlend(batchTexture, batchMode);
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++drawCalls;
        vertices.clear();
        indices.clear();
    }
};

SdlPainter::SdlPainter(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

SdlPainter::~SdlPainter() = default;

void SdlPainter::releaseUnused() {
    impl_->flush();
    for (auto it = impl_->uploads.begin(); it != impl_->uploads.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = impl_->uploads.erase(it);
        } else {
            ++it;
        }
    }
}

int SdlPainter::uploadedTextureCount() const { return static_cast<int>(impl_->uploads.size()); }

void SdlPainter::prepare(const TexturePixels& pixels) { impl_->prepared.push_back(pixels.weak_from_this()); }

void SdlPainter::evict(const TexturePixels& pixels) {
    auto& prepared = impl_->prepared;
    prepared.erase(std::remove_if(prepared.begin(), prepared.end(),
                                  [&](const auto& weak) {
                                      const auto held = weak.lock();
                                      return !held || held.get() == &pixels;
                                  }),
                   prepared.end());
    if (const auto found = impl_->uploads.find(pixels.id()); found != impl_->uploads.end()) {
        // Triangles batched with this texture are drawn before it goes.
        if (found->second.texture && found->second.texture == impl_->batchTexture) {
            impl_->flush();
            impl_->batchTexture = nullptr;
        }
        if (found->second.texture) SDL_DestroyTexture(found->second.texture);
        impl_->uploads.erase(found);
    }
    pixels.releaseRgba();
}

bool SdlPainter::holdsUpload(const TexturePixels& pixels) const { return impl_->uploads.count(pixels.id()) > 0; }

void SdlPainter::setPreparedPixelsPerFrame(std::size_t pixels) { impl_->preparedPixelsPerFrame = std::max<std::size_t>(pixels, 1); }

void SdlPainter::setPreparedTimePerFrame(double millis, std::function<double()> clock) {
    impl_->preparedMillisPerFrame = millis;
    impl_->uploadClock = clock ? std::move(clock) : threadSeconds;
    impl_->frameEnded.reset();
}

void SdlPainter::uploadPrepared() {
    const double start = impl_->uploadClock();
    // A frame whose own work ran long already (a level built, its first frame) leaves the uploads
    // to the next, unless the frames before left them kFramesLeavingUploads times in a row.
    const bool longStep = impl_->frameEnded && (start - *impl_->frameEnded) * 1000.0 >= kStepMillisLeavingNoUploads;
    const bool leaves = longStep && impl_->framesLeftUploads < kFramesLeavingUploads && !impl_->prepared.empty();
    impl_->framesLeftUploads = leaves ? impl_->framesLeftUploads + 1 : 0;
    if (leaves) return;
    std::size_t budget = impl_->preparedPixelsPerFrame;
    bool copied = false;
    while (!impl_->prepared.empty() && budget > 0) {
        if (copied && (impl_->uploadClock() - start) * 1000.0 >= impl_->preparedMillisPerFrame) break;
        const auto pixels = impl_->prepared.front().lock();
        if (!pixels) {
            impl_->prepared.pop_front();
            continue;
        }
        const auto found = impl_->uploads.find(pixels->id());
        const bool made = found == impl_->uploads.end();
        Impl::Upload& upload = made ? impl_->uploadStarted(*pixels, 0, 0) : found->second;
        // Making a big texture takes as long as copying millions of pixels (a software GL
        // clears its memory): once the time is spent on it, its rows wait for the next frame.
        if (made && (impl_->uploadClock() - start) * 1000.0 >= impl_->preparedMillisPerFrame) break;
        if (upload.texture && upload.rowsDone >= upload.height) {
            // Whole already (drawn before its turn came, or handed over again after a draw made
            // it anew): pixels decoded for it are not needed.
            pixels->releaseRgba();
            impl_->prepared.pop_front();
            continue;
        }
        const auto width = static_cast<std::size_t>(std::max(upload.width, 1));
        // A frame that has copied rows already leaves a row wider than what is left to the next.
        if (budget < width && copied) break;
        const std::size_t piece = std::min(budget, kPreparedPixelsAPiece);
        const int before = upload.rowsDone;
        impl_->copyRows(*pixels, upload, before + static_cast<int>(std::max<std::size_t>(1, piece / width)));
        const auto done = static_cast<std::size_t>(upload.rowsDone - before) * width;
        budget -= std::min(budget, done);
        copied = copied || done > 0;
        // Whole (perhaps drawn, and so finished, before its turn came), or refused by the renderer.
        if (upload.rowsDone >= upload.height || upload.rowsDone == before) impl_->prepared.pop_front();
    }
}

std::size_t SdlPainter::uploadedPixelCount() const {
    std::size_t count = 0;
    for (const auto& [id, upload] : impl_->uploads)
        if (upload.texture) count += static_cast<std::size_t>(upload.width) * static_cast<std::size_t>(upload.height);
    return count;
}

int SdlPainter::drawCallCount() const { return impl_->drawCalls; }

void SdlPainter::submitTriangles(const TexturePixels* pixels, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode mode) {
    if (impl_->clippedAway) return;
    SDL_Texture* texture = nullptr;
    // Texture coordinates are over the whole page; the upload may hold only its top-left part.
    float scaleU = 1.0f, scaleV = 1.0f;
    if (pixels) {
        const auto& upload = impl_->uploadFor(*pixels, vertices);
        if (!upload.texture) return;
        texture = upload.texture;
        scaleU = static_cast<float>(pixels->pageWidth()) / static_cast<float>(upload.width);
        scaleV = static_cast<float>(pixels->pageHeight()) / static_cast<float>(upload.height);
    } else {
        texture = impl_->solidTexture();
    }
    if (impl_->software && isQuarterTurnedRectangle(vertices, indices)) {
        // SDL's software renderer copies such a quad as an untransposed rectangle; as a fan it
        // rasterizes the triangles as given.
        fanQuad(vertices, impl_->fan, impl_->fanIndices);
        vertices = impl_->fan;
        indices = impl_->fanIndices;
    }
    if (impl_->software) impl_->fitSoftwareLimit(pixels, vertices, indices);
    if (texture != impl_->batchTexture || mode != impl_->batchMode) {
        impl_->flush();
        impl_->batchTexture = texture;
        impl_->batchMode = mode;
    }
    int base = static_cast<int>(impl_->vertices.size());
    for (const Vertex& v : vertices) {
        auto alpha = static_cast<Uint8>(std::lround(std::clamp(v.alpha, 0.0f, 1.0f) * 255.0f));
        impl_->vertices.push_back({{v.x, v.y},
                                   {channel(v.color, 16), channel(v.color, 8), channel(v.color, 0), alpha},
                                   {v.u * scaleU, v.v * scaleV}});
    }
    auto count = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue; // never index out of range
        impl_->indices.insert(impl_->indices.end(), {base + a, base + b, base + c});
    }
}

void SdlPainter::applyClip(const std::optional<Rectangle>& clip) {
    impl_->flush();
    if (!clip) {
        impl_->clippedAway = false;
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
        return;
    }
    int left = static_cast<int>(std::floor(clip->left()));
    int top = static_cast<int>(std::floor(clip->top()));
    int right = static_cast<int>(std::ceil(clip->right()));
    int bottom = static_cast<int>(std::ceil(clip->bottom()));
    // SDL treats an empty clip rectangle as "no clipping"; an empty clip must hide everything.
    impl_->clippedAway = clip->isEmpty() || right <= left || bottom <= top;
    if (impl_->clippedAway) return;
    SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(impl_->renderer, &rect);
}

void SdlPainter::clear(std::uint32_t color) {
    impl_->flush();
    impl_->drawCalls = 0;
    releaseUnused(); // a texture nobody holds any more will never be drawn again
    uploadPrepared();
    SDL_SetRenderDrawColor(impl_->renderer, channel(color, 16), channel(color, 8), channel(color, 0), 255);
    SDL_RenderClear(impl_->renderer);
}

void SdlPainter::flush() {
    impl_->flush();
    impl_->frameEnded = impl_->uploadClock();
}

} // namespace platform
