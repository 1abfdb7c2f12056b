/*
 * Holds pictures in two layers: TexturePixels owns the bytes of a page, and Texture describes a
 * region of it, perhaps trimmed or rotated, sharing the pixels with other textures. Pixels come
 * either raw, and are then kept, or encoded, in which case the decoded copy can be released and
 * rebuilt from the encoded bytes. fillQuad() joins the layers for drawing, giving each corner a
 * position in the drawn area and a coordinate on the page.
 */
#include "platform/display/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// Ids start at 1 and the counter is atomic, so objects made on different threads get different
// ids.
std::uint64_t nextPixelsId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

bool withinPage(const Rectangle& r, const TexturePixels& page) {
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.right() <= static_cast<float>(page.width()) &&
           r.bottom() <= static_cast<float>(page.height());
}

// The width and height from the top-left corner beyond which every byte of `rgba` is zero.
void nonZeroExtent(const std::uint8_t* rgba, int width, int height, int& right, int& bottom) {
    // memcpy reads the four bytes of a pixel at once without needing the buffer to be aligned.
    auto pixelAt = [&](int x, int y) {
        std::uint32_t value;
        std::memcpy(&value, rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4, 4);
        return value;
    };
    right = 0;
    bottom = 0;
    // Scans up from the last row and stops at the first non-zero pixel. In a 4 by 4 picture with
    // only pixel (1, 2) set, bottom becomes 3 and right becomes 2.
    for (int y = height - 1; y >= 0 && bottom == 0; --y)
        for (int x = 0; x < width; ++x)
            if (pixelAt(x, y) != 0) {
                bottom = y + 1;
                break;
            }
    // Each row is searched from the right edge back to the best column so far, so right can only
    // grow. An empty picture has bottom 0 and skips this loop.
    for (int y = 0; y < bottom && right < width; ++y)
        for (int x = width - 1; x >= right; --x)
            if (pixelAt(x, y) != 0) {
                right = x + 1;
                break;
            }
}

} // namespace

TexturePixels::TexturePixels(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), given_(std::move(rgba)), page_{width, height}, contentRight_(width),
      contentBottom_(height), id_(nextPixelsId()) {
    if (width <= 0 || height <= 0)
        throw TextureError("texture size must be positive, got " + std::to_string(width) + "x" + std::to_string(height));
    // An accepted buffer is therefore not empty, which is how rgba() tells given pixels from
    // decoded ones.
    if (given_.size() != byteCount())
        throw TextureError("texture pixels: expected " + std::to_string(width * height * 4) + " bytes, got " +
                           std::to_string(given_.size()));
}

// pageSizeOf reads the member because the parameter has been moved from, so encoded_ has to be
// declared ahead of page_.
TexturePixels::TexturePixels(int width, int height, Decoded decoded, std::vector<std::uint8_t> encoded)
    : width_(width), height_(height), encoded_(std::move(encoded)), page_(pageSizeOf(encoded_, width, height)),
      decoded_(std::move(decoded)), contentRight_(0), contentBottom_(0), id_(nextPixelsId()) {
    if (decoded_) nonZeroExtent(decoded_.get(), width_, height_, contentRight_, contentBottom_);
}

TexturePixels::~TexturePixels() = default;

TexturePixels::Decoded TexturePixels::decodeExact(const std::vector<std::uint8_t>& encoded, int& width,
                                                  int& height) {
    DecodedImage image = decodeImage(encoded);
    width = image.width;
    height = image.height;
    return std::move(image.rgba);
}

std::shared_ptr<TexturePixels> TexturePixels::decode(std::vector<std::uint8_t> encoded, DecodedPixels after) {
    int width = 0, height = 0;
    Decoded decoded = decodeExact(encoded, width, height);
    auto pixels =
        std::shared_ptr<TexturePixels>(new TexturePixels(width, height, std::move(decoded), std::move(encoded)));
    // Released only now, because the constructor needs the decoded pixels to measure their
    // non-zero extent.
    if (after == DecodedPixels::Released) pixels->decoded_.reset();
    return pixels;
}

// Reads just the size from the header and leaves the decoding to the first rgba() call or to
// adoptRgba().
std::shared_ptr<TexturePixels> TexturePixels::undecoded(std::vector<std::uint8_t> encoded) {
    int width = 0, height = 0, channels = 0;
    if (encoded.empty() ||
        !stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels))
        throw TextureError(std::string("cannot read image header: ") +
                           (encoded.empty() ? "no data" : stbi_failure_reason()));
    if (width <= 0 || height <= 0) throw TextureError("image header gives no size");
    return std::shared_ptr<TexturePixels>(new TexturePixels(width, height, nullptr, std::move(encoded)));
}

// Decodes on demand although const. The span points into the held buffer, so for an encoded
// picture it is valid only until releaseRgba().
std::span<const std::uint8_t> TexturePixels::rgba() const {
    if (!given_.empty()) return given_;
    if (!decoded_) decoded_ = std::move(decodeAgain()->pixels_);
    return {decoded_.get(), byteCount()};
}

void TexturePixels::releaseRgba() const {
    // Drops only what the encoded bytes can rebuild; given pixels have no such source and stay.
    if (!encoded_.empty()) decoded_.reset();
}

// Returns the pixels with this object's id instead of storing them; rgba() or adoptRgba() puts
// them in place. Null means there are no encoded bytes to decode.
std::unique_ptr<TexturePixels::Redecoded> TexturePixels::decodeAgain() const {
    if (encoded_.empty()) return nullptr;
    // The same bytes decoded before, so they decode to the same size; anything else would be
    // memory gone bad, and drawing it would read past the pixels.
    int width = 0, height = 0;
    Decoded again = decodeExact(encoded_, width, height);
    if (width != width_ || height != height_) throw TextureError("picture decoded again to another size");
    return std::make_unique<Redecoded>(id_, std::move(again));
}

void TexturePixels::adoptRgba(std::unique_ptr<Redecoded> again) const {
    // The id rejects pixels decoded for another object. Pixels already held are kept, so spans
    // handed out earlier stay valid.
    if (!again || again->of_ != id_ || holdsRgba()) return;
    decoded_ = std::move(again->pixels_);
}

void TexturePixels::noteUsedUpTo(int right, int bottom) const {
    // The used extent only grows: after (100, 50), a note of (60, 80) gives (100, 80), within the
    // picture's size.
    usedRight_ = std::clamp(std::max(usedRight_, right), 0, width_);
    usedBottom_ = std::clamp(std::max(usedBottom_, bottom), 0, height_);
}

Texture::Texture(std::shared_ptr<const TexturePixels> pixels, Rectangle region, std::optional<Rectangle> frame,
                 bool rotated)
    : pixels_(std::move(pixels)), region_(region), frame_(frame), rotated_(rotated) {}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return fromPixels(std::make_shared<const TexturePixels>(width, height, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::fromPixels(std::shared_ptr<const TexturePixels> pixels) {
    if (!pixels) throw TextureError("texture of no pixels");
    Rectangle whole{0, 0, static_cast<float>(pixels->width()), static_cast<float>(pixels->height())};
    return std::shared_ptr<Texture>(new Texture(std::move(pixels), whole, std::nullopt, false));
}

std::shared_ptr<Texture> Texture::fromPng(std::span<const std::uint8_t> bytes) {
    // Copies the bytes because the pixels keep the encoded form, while the span belongs to the
    // caller.
    return fromPixels(TexturePixels::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

std::shared_ptr<Texture> Texture::fromPngFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TextureError("cannot open image file " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return fromPng(bytes);
    } catch (const TextureError& e) {
        // Rethrown with the path in front, as the decoder sees bytes and cannot name the file.
        throw TextureError(path + ": " + e.what());
    }
}

std::shared_ptr<Texture> Texture::fromRegion(const std::shared_ptr<Texture>& parent, Rectangle region,
                                             std::optional<Rectangle> frame, bool rotated) {
    if (!parent) throw TextureError("texture region of a null texture");
    // Adding offsets is enough only for a plain parent; a turned or trimmed one would need its
    // region converted first.
    if (parent->rotated_ || parent->frame_)
        throw TextureError("a region of a rotated or trimmed texture is not supported");
    // Regions are stored in page coordinates: (10, 5) within a parent at (100, 50) becomes (110,
    // 55).
    Rectangle onPage{parent->region_.x + region.x, parent->region_.y + region.y, region.width, region.height};
    // Written as a test for being inside, so that NaN, which fails each comparison, is refused as
    // well. withinPage also refuses empty regions.
    bool inside = region.x >= 0 && region.y >= 0 && region.right() <= parent->region_.width &&
                  region.bottom() <= parent->region_.height && withinPage(onPage, *parent->pixels_);
    if (!inside)
        throw TextureError("texture region " + std::to_string(region.x) + "," + std::to_string(region.y) + " " +
                           std::to_string(region.width) + "x" + std::to_string(region.height) +
                           " lies outside its parent");
    if (frame && (frame->width <= 0 || frame->height <= 0))
        throw TextureError("texture frame must have a positive size");
    // Rounded up so that a partly covered pixel counts as used: an edge at 33.5 notes 34.
    parent->pixels_->noteUsedUpTo(static_cast<int>(std::ceil(onPage.right())),
                                  static_cast<int>(std::ceil(onPage.bottom())));
    return std::shared_ptr<Texture>(new Texture(parent->pixels_, onPage, frame, rotated));
}

float Texture::width() const {
    if (frame_) return frame_->width;
    // The region keeps its stored shape, so a rotated one of 20 by 50 is a picture 50 wide and 20
    // high.
    return rotated_ ? region_.height : region_.width;
}

float Texture::height() const {
    if (frame_) return frame_->height;
    return rotated_ ? region_.width : region_.height;
}

void Texture::mapUv(float u, float v, float& pageU, float& pageV) const {
    // A rotated region is stored turned a quarter turn clockwise: the picture's top edge runs
    // down the stored area's right edge.
    float ru = rotated_ ? 1.0f - v : u;
    float rv = rotated_ ? u : v;
    // Divides by the page size, which is held apart from the picture size. On a page 256 wide, a
    // region at x = 64 and 32 wide runs from 0.25 to 0.375.
    pageU = (region_.x + ru * region_.width) / static_cast<float>(pixels_->pageWidth());
    pageV = (region_.y + rv * region_.height) / static_cast<float>(pixels_->pageHeight());
}

// Corners go top left, top right, bottom left, bottom right, the order the callers' indices rely
// on. Position and page coordinates are written; the colour is left to the caller.
void Texture::fillQuad(Vertex (&corners)[4], float drawWidth, float drawHeight) const {
    float sx = drawWidth / width();
    float sy = drawHeight / height();
    float regionW = rotated_ ? region_.height : region_.width;
    float regionH = rotated_ ? region_.width : region_.height;
    // A negative frame offset is the margin trimmed off. With a 40 by 30 region, a frame of (-5,
    // -10, 50, 50) and a drawn size of 100 by 100, the quad covers x 10 to 90 and y 20 to 80.
    float left = frame_ ? -frame_->x : 0.0f;
    float top = frame_ ? -frame_->y : 0.0f;
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        corners[i].x = (left + us[i] * regionW) * sx;
        corners[i].y = (top + vs[i] * regionH) * sy;
        mapUv(us[i], vs[i], corners[i].u, corners[i].v);
    }
}

} // namespace platform
