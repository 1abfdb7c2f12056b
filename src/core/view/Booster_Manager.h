#pragma once

// The booster bar under the board: the settings button, then the five booster buttons. A tap
// arms a booster (the arming state machine decides), the next touch on an open cell applies it
// as a move of its own (the booster's cells enter the move engine, its effect is drawn by the
// booster effects), and the settings button takes the board clock off the frame clock while
// the settings window is up. The stock lives in the player record.

#include "core/level/BoosterArming.h"
#include "core/level/BoosterCells.h"
#include "core/move/ChainInput.h"
#include "core/view/BoardContext.h"
#include "core/view/Booster_Item.h"
#include "platform/display/Sprite.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace core {
class MoveEngine;
}
namespace platform {
class Image;
}

namespace core::view {

class Animation;
class BoosterEffects;
class BoosterSeams;

// What the bar drives on the level.
struct BoosterBarParts {
    MoveEngine& engine;
    ChainInput& input;
    Animation& animation;
    BoosterEffects& effects;
    BoosterSeams& seams;
    std::function<void()> pauseBoard;
    std::function<void()> resumeBoard;
};

class Booster_Manager : public platform::Sprite, public core::BoosterTarget {
public:
    static constexpr float HEIGHT = Booster_Item::SIZE;
    static constexpr float STEP = 180; // between two booster buttons

    // The bar for the level numbered `level` (the level played, a replay included).
    Booster_Manager(const BoardContext& context, int level, BoosterBarParts parts);

    // rocket, dynamite, magnet, rainbow_bomb, mixer: the buttons by slot.
    std::array<std::shared_ptr<Booster_Item>, core::BOOSTER_SLOTS> buttons{};
    std::shared_ptr<platform::Sprite> settingsButton;

    // The arming step for selection number n (1 to 5).
    void set_booster_number(int n);
    // Applies the armed booster at a cell (the board's first touch on an open cell in booster mode).
    void block_boosters(int row, int col) override;
    // `addAmount` over this bar: n units of a slot were added to the record; while the
    // purchase window is over the level the button shows the new stock at once.
    void addAmount(int slot, int n);
    void settingsHandler();
    void clean();

    const core::BoosterArming& arming() const { return arming_; }
    int row = -1, col = -1;
    std::string pieces_color;
    std::vector<core::Cell> destroy_way;

private:
    void onButton(Booster_Item& button);
    void syncInput();
    void showChange(const core::ArmingChange& change);

    const BoardContext& context_;
    BoosterBarParts parts_;
    core::BoosterArming arming_;
    bool cleaned_ = false;
};

} // namespace core::view
