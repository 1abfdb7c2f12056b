#pragma once

// The parts of a river or escalator: the connector between two track cells, the cell skin
// (an escalator's turned toward its next cell, with a second arrow on the border) and the
// boat that carries a piece. Each stands at the corner of its cell.

#include "core/board/Track.h"
#include "core/view/BoardContext.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace core::view {

std::shared_ptr<platform::Sprite> makeTrackConnector(const BoardContext& context, const TrackConnector& connector);
std::shared_ptr<platform::Sprite> makeTrackSkin(const BoardContext& context, const TrackSkin& skin);
// A river boat shows "boat" while it carries a piece; an escalator's boats are transparent.
std::shared_ptr<platform::Sprite> makeBoat(const BoardContext& context, const Boat& boat, TrackKind kind);

} // namespace core::view
