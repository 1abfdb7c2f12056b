/*
 * Draws one texture over a quad whose size is separate from the texture's, so a swap of picture
 * leaves the geometry alone until it is refitted. A null texture is allowed throughout and counts
 * as zero by zero.
 */
#include "platform/display/Image.h"

#include "platform/display/Painter.h"
#include "platform/display/Texture.h"

namespace platform {

namespace {

float widthOf(const std::shared_ptr<Texture>& texture) { return texture ? texture->width() : 0.0f; }
float heightOf(const std::shared_ptr<Texture>& texture) { return texture ? texture->height() : 0.0f; }

} // namespace

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(widthOf(texture), heightOf(texture)), texture_(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

void Image::readjustSize() { setQuadSize(widthOf(texture_), heightOf(texture_)); }

void Image::dispose() {
    texture_.reset();
    Quad::dispose();
}

void Image::render(Painter& painter) {
    if (!texture_) return; // an image without a picture draws nothing
    Vertex corners[4];
    texture_->fillQuad(corners, quadWidth(), quadHeight());
    // Set after fillQuad so that the image's tint is what every corner ends up with.
    for (auto& corner : corners) corner.color = color();
    painter.drawQuad(texture_.get(), corners);
}

} // namespace platform
