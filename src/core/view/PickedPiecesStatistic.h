#pragma once

// A developer overlay over the board, off unless the game is started with --dev-overlays: the
// average number of pieces of each colour taken per move so far, one column a colour.

#include "core/move/Stats.h"
#include "core/view/BoardContext.h"
#include "platform/display/Sprite.h"

#include <array>
#include <memory>

namespace platform {
class TextField;
}

namespace core::view {

class PickedPiecesStatistic : public platform::Sprite {
public:
    explicit PickedPiecesStatistic(const BoardContext& context);
    // After every move: each colour's pieces taken in the level over the moves made.
    void set_new_picked_pieces_stat(const Stats& stats);

    // blue_tf, green_tf, red_tf, yellow_tf, purple_tf
    std::array<std::shared_ptr<platform::TextField>, 5> numbers{};
};

} // namespace core::view
