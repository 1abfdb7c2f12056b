/*
 * Builds an untouchable image scaled evenly to the width `size` with its centre on (x, y), and
 * named after its texture.
 */
#include "core/view/TaskPiece.h"

#include "core/level/TaskIcons.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace core::view {

std::shared_ptr<platform::Image> makeTaskPiece(const BoardContext& context, ColorId color, float size, float x, float y) {
    auto texture = context.assets.texture(taskPiece(color));
    if (!texture) return nullptr;
    auto piece = std::make_shared<platform::Image>(std::move(texture));
    // A picture without width would make the scale below divide by zero.
    if (piece->quadWidth() <= 0) return nullptr;
    piece->setPivot(piece->quadWidth() / 2, piece->quadHeight() / 2);
    piece->setScale(size / piece->quadWidth());
    piece->setPosition(x, y);
    piece->setTouchable(false);
    piece->setName(taskPiece(color));
    return piece;
}

} // namespace core::view
