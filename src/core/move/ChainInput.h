#pragma once

#include "core/board/Cell.h"

#include <cstdint>
#include <optional>
#include <span>

namespace core {

class MoveEngine;

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Hover };

// One touch of the board's touch stream, in the pieces layer's coordinates.
struct BoardTouch {
    double x = 0;
    double y = 0;
    TouchPhase phase = TouchPhase::Moved;
};

// The booster bar's side of booster mode: an armed booster takes the touched cell.
class BoosterTarget {
public:
    virtual ~BoosterTarget() = default;
    virtual void block_boosters(int row, int col) = 0;
};

// The board's touch handler: turns the touches of one event into chain steps of the move
// engine. A chain starts only when the finger moves; the finger lifting releases it; an
// armed booster fires on the touch-down instead.
class ChainInput {
public:
    static constexpr double DEFAULT_INSET = 135.0 / 5;      // after set-up and a booster use
    static constexpr double DISARMED_INSET = 135.0 / 7.5;   // after a booster is disarmed unused

    explicit ChainInput(MoveEngine& engine) : engine_(&engine) {}

    // piece_quad_intent: trimmed from the left and right of each cell's hit area.
    double piece_quad_intent = DEFAULT_INSET;
    bool booster_activator = false;
    BoosterTarget* boosters = nullptr;

    // The touches of one touch event of the board container.
    void chainAnalyzer(std::span<const BoardTouch> touches);
    // Hit test of one point: the cell it counts for, if any (obstacle, colour and inset).
    std::optional<Cell> getPosition(double x, double y) const;
    // The board lost the touch or the focus (a question, a toast, the app paused): the
    // chain being drawn is dropped without a move, so no drag is left unreleased.
    void focusLost();

private:
    void hit(double x, double y);

    MoveEngine* engine_;
    // Where the finger went down, until the chain starts: the pressed cell is the chain's
    // first piece even when the first movement reported already lies in the next cell.
    std::optional<BoardTouch> pressed_;
};

} // namespace core
