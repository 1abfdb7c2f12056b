/*
 * Turns an SVG file into an Image by way of librsvg and cairo. The file is parsed, its layout size
 * is worked out and multiplied by the scale, and the document is drawn into a cairo surface of
 * that many pixels. The surface is then copied pixel by pixel, converting colour order and alpha
 * on the way. The library objects are held by unique_ptr, so they are released on every path,
 * including the throws.
 */
#include "bake/Svg.h"

#include "bake/BakeError.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace bake {
namespace {

// The three deleters let unique_ptr release C objects by their own library's call; plain delete
// would be wrong for them.
struct GObjectFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Layout size of the picture: the viewBox when present, else the width and height attributes.
void layoutSize(RsvgHandle* handle, const std::string& path, double& w, double& h) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width, height;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    // The viewBox wins over the attributes: with a viewBox of 24 by 24 and a width of 48, the
    // layout width is 24.
    if (hasViewBox) {
        w = viewBox.width;
        h = viewBox.height;
    } else if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        throw BakeError(path + ": the SVG has neither a viewBox nor a size in pixels");
    }
    if (w <= 0 || h <= 0) throw BakeError(path + ": the SVG has an empty size");
}

}  // namespace

Image rasterizeSvg(const std::string& path, double scale) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectFree> handle(rsvg_handle_new_from_file(path.c_str(), &error));
    if (!handle) {
        // The message belongs to the GError, so it is copied before the error is freed.
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw BakeError(path + ": cannot read the SVG (" + why + ")");
    }
    double w = 0, h = 0;
    layoutSize(handle.get(), path, w, h);
    // No page takes a picture over 4096 pixels on a side; refuse it before allocating it.
    constexpr double kLargest = 4096;
    if (w * scale > kLargest || h * scale > kLargest)
        throw BakeError(path + ": the picture would be " + std::to_string(std::lround(w * scale)) + " x " +
                        std::to_string(std::lround(h * scale)) + " pixels, more than 4096 on a side");
    // Rounds to the nearest pixel, 25 units at scale 1.5 giving 38. A tiny picture that rounds to
    // 0 still gets one pixel, as an empty surface could not be drawn on.
    int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
    int ph = std::max(1, static_cast<int>(std::lround(h * scale)));

    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
    std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
    // The viewport is the rounded pixel size, so the drawing is scaled to the surface without a
    // separate cairo transform.
    RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw BakeError(path + ": cannot render the SVG (" + why + ")");
    }
    // Pending drawing must be finished before the pixels are read directly.
    cairo_surface_flush(surface.get());

    // Cairo keeps premultiplied BGRA in native-endian words; the atlas wants straight RGBA.
    Image image(pw, ph);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < ph; ++y) {
        // Rows start a stride apart, which cairo chooses and which may exceed the width times 4.
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < pw; ++x) {
            std::uint32_t p = row[x];
            std::uint8_t a = p >> 24;
            std::uint8_t* d = image.pixel(x, y);
            d[3] = a;
            // A fully clear pixel has no colour to recover, and the divisions below would divide
            // by zero.
            if (a == 0) continue;
            // Undoes the premultiplication, with a / 2 added to round to nearest: a stored red of
            // 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap keeps a channel above its
            // alpha from wrapping round in 8 bits.
            d[0] = static_cast<std::uint8_t>(std::min(255u, (((p >> 16) & 0xFF) * 255u + a / 2) / a));
            d[1] = static_cast<std::uint8_t>(std::min(255u, (((p >> 8) & 0xFF) * 255u + a / 2) / a));
            d[2] = static_cast<std::uint8_t>(std::min(255u, ((p & 0xFF) * 255u + a / 2) / a));
        }
    }
    return image;
}

}  // namespace bake
