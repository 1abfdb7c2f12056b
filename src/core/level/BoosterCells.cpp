/*
 * Works out a booster's plan from the board without changing the board. `boosterCells` picks the
 * rule for the slot, and each rule appends cells in the order the effect plays them. The rocket
 * and the dynamite also fill `destroy_way`, while the magnet and the rainbow bomb only take items
 * and the mixer only sets its flag.
 */
#include "core/level/BoosterCells.h"

#include "core/board/BoardModel.h"

namespace core {

namespace {

bool plainCell(const BoardModel& board, Cell c) {
    return board.pieces(c.row, c.col).itemState() == ItemState::Default &&
           board.blockers(c.row, c.col).type == BlockerKind::Default;
}

void rocket(const BoardModel& board, Cell at, RocketAim aim, BoosterPlan& plan) {
    int dr = 0, dc = 0;
    switch (aim) {
    case RocketAim::Right: dc = 1; break;
    case RocketAim::Down: dr = 1; break;
    case RocketAim::Left: dc = -1; break;
    case RocketAim::Up:
    // An unset aim flies up, so the step is never zero and the line below is sure to leave the
    // board.
    case RocketAim::None: dr = -1; break;
    }
    // The line starts on the tapped cell and runs one way only: aimed up from row 3 it covers rows
    // 3, 2, 1 and 0.
    for (Cell c = at; onBoard(c.row, c.col); c = {c.row + dr, c.col + dc}) {
        if (plainCell(board, c)) plan.take.push_back(c);
        else plan.hit.push_back(c);
        plan.destroy_way.push_back(c);
    }
}

void dynamite(const BoardModel& board, Cell at, BoosterPlan& plan) {
    // Left, right, up, up-left, up-right, down, down-left, down-right; the tapped cell last.
    static constexpr int kSteps[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}};
    for (const auto& step : kSteps) {
        const Cell c{at.row + step[0], at.col + step[1]};
        // Cells whose item is not in the default state are skipped here, whereas the rocket lists
        // them as hit.
        if (!onBoard(c.row, c.col) || board.pieces(c.row, c.col).itemState() != ItemState::Default) continue;
        if (board.blockers(c.row, c.col).type == BlockerKind::Default) plan.take.push_back(c);
        else plan.hit.push_back(c);
        plan.destroy_way.push_back(c);
    }
    // The tapped cell is taken without the tests its neighbours go through. On corner (0, 0) the
    // order is (0, 1), (1, 0), (1, 1), (0, 0).
    plan.take.push_back(at);
    plan.destroy_way.push_back(at);
}

void rainbowBomb(const BoardModel& board, Cell at, BoosterPlan& plan) {
    const ColorId color = board.pieces(at.row, at.col).itemColor();
    // Without this return, a tap on a colourless item would match every other colourless one.
    if (color == NO_COLOR) return;
    for (int i = 0; i < CELL_COUNT; ++i) {
        const Cell c = cellAt(i);
        const Item& item = board.pieces(c.row, c.col);
        if (item.isDead() || item.itemColor() != color) continue;
        if (board.obstacles(c.row, c.col) == Obstacle::Default) plan.take.push_back(c);
    }
}

} // namespace

bool boosterAvailable(int slot, int level) {
    // The slot range is tested first, as it guards the table index. The magnet, slot 2, is refused
    // at level 5 and available from level 6.
    return slot >= 0 && slot < BOOSTER_SLOTS && level >= BOOSTERS[std::size_t(slot)].availableFrom;
}

BoosterPlan boosterCells(const BoardModel& board, BoosterSlot slot, Cell at, RocketAim aim) {
    BoosterPlan plan;
    plan.slot = slot;
    // This holds for the mixer too: used off the board, it yields a plan that does not stir.
    if (!onBoard(at.row, at.col)) return plan;
    switch (slot) {
    case BoosterSlot::Rocket: rocket(board, at, aim, plan); break;
    case BoosterSlot::Dynamite: dynamite(board, at, plan); break;
    case BoosterSlot::Magnet: plan.take.push_back(at); break;
    case BoosterSlot::RainbowBomb: rainbowBomb(board, at, plan); break;
    case BoosterSlot::Mixer: plan.stir = true; break;
    }
    return plan;
}

} // namespace core
