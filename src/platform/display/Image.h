#pragma once

// A textured quad. The colour tints (multiplies) the texture; white leaves it as it is.
// The geometry takes the texture's size at construction; setWidth/setHeight stretch it by
// scaling. After setTexture with a picture of another size, readjustSize() refits the geometry.

#include <memory>

#include "platform/display/Quad.h"

namespace platform {

class Texture;

class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Keeps the current geometry size (call readjustSize to take the new texture's size).
    void setTexture(std::shared_ptr<Texture> texture);
    void readjustSize();

    // Releases the texture.
    void dispose() override;
    void render(Painter& painter) override;

private:
    std::shared_ptr<Texture> texture_;
};

} // namespace platform
