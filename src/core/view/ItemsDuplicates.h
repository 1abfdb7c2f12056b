#pragma once

// The piece duplicate of a taken item: a copy on the duplicates layer that does the visible
// travelling while the real item is hidden at once and reused by the refill. Its layers,
// bottom to top: a booster's particle effect (when one took the piece), the piece picture,
// and the "fire" glow, additive and transparent at first. Its name is the colour id of the
// item it copies, which picks its travel target.

#include "core/board/BoardModel.h"
#include "core/view/BoardContext.h"
#include "core/view/Bursts.h"

#include <memory>
#include <string_view>

namespace platform {
class DisplayObject;
class Sprite;
} // namespace platform

namespace core::view {

class ItemsDuplicates {
public:
    ItemsDuplicates(const BoardContext& context, Bursts& bursts) : context_(context), bursts_(bursts) {}

    // The duplicate of a taken entry, added on top of `cont`. `particle` is the kind of the
    // booster whose own effect took the piece ("magnet", "rainbow_bomb_sound"), else empty;
    // `visible` false makes a transparent placeholder.
    std::shared_ptr<platform::Sprite> set_duplicate(const TakenEntry& taken, ItemKind kind, Direction direction,
                                                    platform::Sprite& cont, std::string_view particle = {},
                                                    bool visible = true, ColorId boosterColor = NO_COLOR);
    // The piece picture alone: its kind's picture in its colour, or an invisible blue piece
    // for anything that is not a live coloured item.
    std::shared_ptr<platform::DisplayObject> piece_duplicate(const TakenEntry& taken, ItemKind kind,
                                                             Direction direction);

private:
    const BoardContext& context_;
    Bursts& bursts_;
};

} // namespace core::view
