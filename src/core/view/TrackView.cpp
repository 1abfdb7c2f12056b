/*
 * Turns track data into sprites that hold no state of their own. Each maker starts from atCell,
 * which puts an untouchable sprite on the cell's corner, and then adds pictures in coordinates
 * local to that corner. Rivers and escalators share the makers and branch on the track kind.
 */
#include "core/view/TrackView.h"

#include "core/Names.h"
#include "core/view/CellGeometry.h"
#include "platform/display/Image.h"

namespace core::view {

namespace {

std::shared_ptr<platform::Image> centred(const BoardContext& context, std::string_view name, platform::Point at,
                                         float rotation) {
    auto image = std::make_shared<platform::Image>(context.assets.texture(name));
    // A pivot in the middle makes `at` the picture's centre and lets it rotate in place.
    image->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    image->setPosition(at.x, at.y);
    image->setRotation(rotation);
    return image;
}

std::shared_ptr<platform::Sprite> atCell(int row, int col) {
    auto part = std::make_shared<platform::Sprite>();
    part->setPosition(cellX(col), cellY(row));
    part->setTouchable(false);
    return part;
}

} // namespace

std::shared_ptr<platform::Sprite> makeTrackConnector(const BoardContext& context, const TrackConnector& connector) {
    auto part = atCell(connector.row, connector.col);
    // A connector without a chain still yields a sprite, only an empty one, so callers get no
    // null.
    if (!connector.chain) return part;
    std::string_view name = connector.kind == TrackKind::River ? Names::RIVER_CHAIN : Names::ESCALATOR_CHAIN;
    part->addChild(centred(context, name, borderPoint(*connector.chain), borderRotation(*connector.chain)));
    return part;
}

std::shared_ptr<platform::Sprite> makeTrackSkin(const BoardContext& context, const TrackSkin& skin) {
    auto part = atCell(skin.row, skin.col);
    if (skin.kind == TrackKind::River) {
        part->addChild(std::make_shared<platform::Image>(context.assets.texture(Names::RIVER)));
        return part;
    }
    // An escalator cell with no next cell faces up.
    const Direction toward = skin.chain.value_or(Direction::Up);
    const float turn = headingRotation(toward);
    part->addChild(centred(context, Names::ESCALATOR, {HALF_CELL, HALF_CELL}, turn));
    part->addChild(centred(context, Names::ESCALATOR, borderPoint(toward), turn));
    return part;
}

std::shared_ptr<platform::Sprite> makeBoat(const BoardContext& context, const Boat& boat, TrackKind kind) {
    auto part = atCell(boat.row, boat.col);
    part->addChild(std::make_shared<platform::Image>(context.assets.texture(Names::BOAT)));
    part->setName(std::string(Names::BOAT));
    const bool seen = kind == TrackKind::River && boat.itemActivity == BoatActivity::Active;
    // Alpha hides the boat while its visible flag stays set, so revealing it later means raising
    // alpha.
    part->setAlpha(seen ? 1.0f : 0.0f);
    return part;
}

} // namespace core::view
