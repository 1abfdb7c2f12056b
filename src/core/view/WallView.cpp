/*
 * Builds the image of one wall slot at construction and hides it when the wall breaks. The name
 * from pictureOf() decides everything: when it is empty, no image is made and destroy_walls() has
 * only its state to change. The context is kept by reference and must outlive the view.
 */
#include "core/view/WallView.h"

#include "core/Names.h"
#include "core/view/CellGeometry.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"

namespace core::view {

std::string WallView::pictureOf(const Wall& wall) {
    if (!wall.location) return {};
    const bool corner = wall.onCorner();
    switch (wall._type) {
    case WallKind::Temporary: return std::string(corner ? Names::WALL_TEMPORARY_CROSS : Names::WALL_TEMPORARY);
    case WallKind::Eternal: return std::string(corner ? Names::WALL_ETERNAL_CROSS : Names::WALL_ETERNAL);
    case WallKind::Bridge: return corner ? std::string(Names::BRIDGE) : std::string();
    case WallKind::Invisible:
    case WallKind::Default: break;
    }
    return {};
}

namespace {

float wallRotation(const Wall& wall) {
    const Direction d = *wall.location;
    // A bridge lies along a diagonal: 315 degrees for UpRight and DownLeft, 45 for other
    // directions.
    if (wall._type == WallKind::Bridge)
        return (d == Direction::UpRight || d == Direction::DownLeft) ? 315.0f : 45.0f;
    if (wall.onCorner()) return 0.0f;
    return (d == Direction::Up || d == Direction::Down) ? 90.0f : 0.0f;
}

} // namespace

WallView::WallView(const BoardContext& context, const Wall& wall) : context_(context), picture_(pictureOf(wall)) {
    setTouchable(false);
    setPosition(cellX(wall.col), cellY(wall.row));
    // A slot without a location leaves here, before borderPoint() and wallRotation() dereference
    // it.
    if (picture_.empty()) return;
    image_ = std::make_shared<platform::Image>(context_.assets.texture(picture_));
    // With the pivot in the middle, the image turns about its centre and its position names that
    // centre.
    image_->setPivot(image_->quadWidth() / 2, image_->quadHeight() / 2);
    platform::Point at = borderPoint(*wall.location);
    image_->setPosition(at.x, at.y);
    image_->setRotation(wallRotation(wall));
    addChild(image_);
}

platform::Point WallView::destroy_walls() {
    broken_ = true;
    if (!image_) return {x(), y()};
    // A zero-length fade on the frame clock: transparent from the next frame on.
    context_.frameClock.tween(image_, 0.0, {.to = {{platform::TweenProperty::Alpha, 0.0}}});
    return {x() + image_->x() + image_->quadWidth() / 2, y() + image_->y()};
}

} // namespace core::view
