#pragma once

// The background of one cell: the light or dark tile, hidden on a hole, with border lines on
// the sides that face the board's edge or a hole.

#include "core/board/Tile.h"
#include "core/view/BoardContext.h"
#include "platform/display/Sprite.h"

namespace core::view {

class TileView : public platform::Sprite {
public:
    TileView(const BoardContext& context, const Tile& tile);
    int borderLineCount() const { return lines_; }

private:
    void addLine(const BoardContext& context, float x, float y, float rotation);
    int lines_ = 0;
};

} // namespace core::view
