/*
 * Builds a cell's picture once, at construction. A dead tile or one with a hidden skin stays an
 * empty sprite with no lines, even when its border bits are set.
 */
#include "core/view/TileView.h"

#include "core/view/CellGeometry.h"
#include "platform/display/Image.h"

namespace core::view {

TileView::TileView(const BoardContext& context, const Tile& tile) {
    setTouchable(false);
    if (tile.itemState == TileState::Dead || !tile.skinVisible) return;
    addChild(std::make_shared<platform::Image>(context.assets.texture(tile.skin)));
    // Each bit is tested alone, so a corner tile gets two lines.
    if (tile.borderLines & SIDE_TOP) addLine(context, HALF_CELL, 0, 0);
    if (tile.borderLines & SIDE_BOTTOM) addLine(context, HALF_CELL, CELL, 180);
    if (tile.borderLines & SIDE_RIGHT) addLine(context, CELL, HALF_CELL, 90);
    if (tile.borderLines & SIDE_LEFT) addLine(context, 0, HALF_CELL, 270);
}

void TileView::addLine(const BoardContext& context, float x, float y, float rotation) {
    auto line = std::make_shared<platform::Image>(context.assets.texture("frame_line"));
    // The pivot lands on (x, y) and the turn is about it.
    line->setPivot(HALF_CELL, 25);
    line->setPosition(x, y);
    line->setRotation(rotation);
    addChild(line);
    ++lines_;
}

} // namespace core::view
