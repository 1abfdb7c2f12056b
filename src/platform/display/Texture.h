#pragma once

// Textures: decoded RGBA pixels (from PNG bytes or raw pixels), and regions of another texture
// such as atlas sub-textures with a trim frame or stored turned a quarter turn.
//
// A texture holds no GPU object: renderers upload the shared pixels on demand and cache them per
// renderer, so the same texture draws in a window, offscreen, or after a renderer is recreated.
// A picture decoded from PNG keeps its encoded bytes (a small share of its decoded size): once a
// renderer has uploaded it, the decoded pixels may go, and a renderer that needs them later (an
// offscreen target, a recreated renderer) has them decoded again from those bytes.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/ImageDecode.h"
#include "platform/display/Vertex.h"

namespace platform {

// Bad image data or an impossible region.
class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What becomes of decoded pixels when a picture has been decoded: kept, ready for a renderer to
// upload; or let go at once, the picture checked and measured, to be decoded again when drawn.
enum class DecodedPixels { Kept, Released };

// Straight-alpha RGBA pixels, 4 bytes a pixel, rows top to bottom. Each instance has a unique id
// that renderers key their uploaded copies by. Safe to make on any thread; once shared, it is
// used on the main thread only.
class TexturePixels : public std::enable_shared_from_this<TexturePixels> {
public:
    TexturePixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Decodes PNG (or any format stb_image reads) and keeps the encoded bytes; throws
    // TextureError with the reason.
    static std::shared_ptr<TexturePixels> decode(std::vector<std::uint8_t> encoded,
                                                 DecodedPixels after = DecodedPixels::Kept);
    // Keeps the encoded bytes undecoded, its size read from the header (a picture the screen
    // will not show soon): decoded when first needed. What holds anything is then only what its
    // regions cover. Throws TextureError when the header cannot be read.
    static std::shared_ptr<TexturePixels> undecoded(std::vector<std::uint8_t> encoded);
    ~TexturePixels();
    TexturePixels(const TexturePixels&) = delete;
    TexturePixels& operator=(const TexturePixels&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The page the pixels are the top-left part of, over which texture coordinates run: the
    // whole page for one the baker cut to its used part (pageSizeOf), else the pixels' own size.
    int pageWidth() const { return page_.width; }
    int pageHeight() const { return page_.height; }
    // The pixels, decoded again from the kept bytes when they were released.
    std::span<const std::uint8_t> rgba() const;
    std::uint64_t id() const { return id_; }

    // Lets go of the decoded pixels when they can be decoded again (a renderer has uploaded
    // them); pixels given as pixels stay.
    void releaseRgba() const;
    bool holdsRgba() const { return decoded_ != nullptr || !given_.empty(); }

    // Pixels decoded from the kept bytes, apart from the picture, so a worker thread can decode
    // them while the main thread draws (the bytes never change once the picture is made); the
    // main thread gives them to the picture with adoptRgba. Null for pixels given as pixels.
    class Redecoded;
    std::unique_ptr<Redecoded> decodeAgain() const;
    // Takes pixels from decodeAgain of this picture, unless it holds its pixels already.
    void adoptRgba(std::unique_ptr<Redecoded> again) const;

    // The part from the top-left corner that holds anything: the pixels that are not all zero
    // (found when decoded; all of them for pixels given as pixels) and the regions made of the
    // picture (atlas regions, glyphs; Texture::fromRegion widens it). Beyond it every byte is
    // zero, so a renderer may upload just that part of a mostly empty page.
    int usedWidth() const { return std::max(contentRight_, usedRight_); }
    int usedHeight() const { return std::max(contentBottom_, usedBottom_); }
    void noteUsedUpTo(int right, int bottom) const;

    using Decoded = RgbaBuffer;

private:

    TexturePixels(int width, int height, Decoded decoded, std::vector<std::uint8_t> encoded);
    static Decoded decodeExact(const std::vector<std::uint8_t>& encoded, int& width, int& height);
    std::size_t byteCount() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4; }

    int width_;
    int height_;
    std::vector<std::uint8_t> given_;   // pixels handed in as pixels
    std::vector<std::uint8_t> encoded_; // the PNG they were decoded from, if any
    PageSize page_;
    // A cache of the decoded pixels: released after upload and restored on demand, which
    // changes no pixel, so it may change under a const picture.
    mutable Decoded decoded_;
    // Set while regions are made, before the picture is drawn; a hint only, so it may change
    // under a const picture.
    mutable int usedRight_ = 0;
    mutable int usedBottom_ = 0;
    int contentRight_;
    int contentBottom_;
    std::uint64_t id_;
};

class TexturePixels::Redecoded {
public:
    Redecoded(std::uint64_t of, Decoded pixels) : of_(of), pixels_(std::move(pixels)) {}
    std::uint64_t of() const { return of_; }

private:
    friend class TexturePixels;
    std::uint64_t of_;
    Decoded pixels_;
};

class Texture {
public:
    // Decodes PNG (or any format stb_image reads); throws TextureError with the reason. The
    // pixels are taken as they are: the baker has already given transparent edge pixels their
    // neighbours' colour, so filtering does not darken the edges of scaled pictures.
    static std::shared_ptr<Texture> fromPng(std::span<const std::uint8_t> bytes);
    static std::shared_ptr<Texture> fromPngFile(const std::string& path);
    // rgba must hold width * height * 4 bytes.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // The whole of `pixels`.
    static std::shared_ptr<Texture> fromPixels(std::shared_ptr<const TexturePixels> pixels);
    // A part of `parent`. `region` is in the parent's pixels and is the area as stored: for a
    // rotated region (stored turned a quarter turn clockwise) the texture is region.height wide.
    // `frame` places the (trimmed) region in a larger logical picture: frame.x/y are the negated
    // offsets of the region in it, frame.width/height its size.
    static std::shared_ptr<Texture> fromRegion(const std::shared_ptr<Texture>& parent, Rectangle region,
                                               std::optional<Rectangle> frame = std::nullopt,
                                               bool rotated = false);

    // The logical size: the frame's size when there is one.
    float width() const;
    float height() const;
    // Area in the page's pixels, as stored.
    const Rectangle& region() const { return region_; }
    const std::optional<Rectangle>& frame() const { return frame_; }
    bool rotated() const { return rotated_; }
    const std::shared_ptr<const TexturePixels>& pixels() const { return pixels_; }

    // Corners of this texture drawn into a drawWidth x drawHeight box at the origin, in the order
    // top-left, top-right, bottom-left, bottom-right (triangles 0-1-2 and 1-3-2): positions
    // honour the trim frame, texture coordinates the region and its rotation. Colours untouched.
    void fillQuad(Vertex (&corners)[4], float drawWidth, float drawHeight) const;
    // Texture coordinates (0..1 over the page, TexturePixels::pageWidth) of a point given in 0..1
    // over this texture's region.
    void mapUv(float u, float v, float& pageU, float& pageV) const;

private:
    Texture(std::shared_ptr<const TexturePixels> pixels, Rectangle region, std::optional<Rectangle> frame,
            bool rotated);
    std::shared_ptr<const TexturePixels> pixels_;
    Rectangle region_;
    std::optional<Rectangle> frame_;
    bool rotated_ = false;
};

} // namespace platform
