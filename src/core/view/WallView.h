#pragma once

// The picture of one wall-lattice slot: a plank or stone wall on a cell side, its cross on a
// corner, or a bridge on a corner; invisible slots and empty ones draw nothing. It stands at
// the corner of the slot's cell and centres itself on the side or corner point.

#include "core/board/Wall.h"
#include "core/view/BoardContext.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace platform {
class Image;
}

namespace core::view {

class WallView : public platform::Sprite {
public:
    WallView(const BoardContext& context, const Wall& wall);

    // The picture of a slot: "wall_temporary", "wall_eternal_cross", "bridge", ...; "" for none.
    static std::string pictureOf(const Wall& wall);
    const std::string& pictureName() const { return picture_; }
    bool broken() const { return broken_; }
    // The break: the picture goes transparent at the next frame and wood bursts from it.
    // Returns the burst point in board coordinates.
    platform::Point destroy_walls();

private:
    const BoardContext& context_;
    std::string picture_;
    std::shared_ptr<platform::Image> image_;
    bool broken_ = false;
};

} // namespace core::view
