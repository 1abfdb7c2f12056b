#pragma once

// The task's sticker as it stands on its crate or tin in the task bar: the picture the level
// windows' task tiles show too (core::taskPiece, the piece with a white edge, so it reads on a
// crate tinted in its own colour), centred on a point.

#include "core/board/Colors.h"
#include "core/view/BoardContext.h"

#include <memory>

namespace platform {
class Image;
}

namespace core::view {

// Null when the colour has no piece picture.
std::shared_ptr<platform::Image> makeTaskPiece(const BoardContext& context, ColorId color, float size, float x, float y);

} // namespace core::view
