/*
 * Plays one level without a display and records each accepted chain as script text. The policy
 * picks a chain from the current board, the engine resolves it, and only then is the drag written.
 * The engine's last state goes out with the plan, so the caller can judge the result.
 */
#include "ScriptPlan.h"

#include "GreedyPolicy.h"

#include <sstream>

namespace levelbot {

namespace {

// Column gives x and row gives y: cell (1,2) becomes 337 877, with the half side rounded down to
// 67.
std::string dragLine(const std::vector<core::Cell>& chain) {
    std::ostringstream line;
    line << "drag";
    for (const core::Cell cell : chain)
        line << ' ' << kBoardLeft + cell.col * kCellSide + kCellSide / 2 << ' '
             << kBoardTop + cell.row * kCellSide + kCellSide / 2;
    return line.str();
}

} // namespace

ScriptPlan planScript(const core::LevelFile& level, std::uint64_t boardSeed, PlanGoal goal) {
    core::MovePresenter headless;
    core::MoveEngine engine(level, headless, {.seed = boardSeed});
    GreedyPolicy policy;
    policy.avoidOpenTasks = goal == PlanGoal::Lose;
    ScriptPlan plan;
    engine.start();
    // A level of 20 moves gets at most 96 turns.
    const int cap = std::max(level.level.moves, 1) * 4 + 16; // guards against a chain the engine refuses
    for (int turn = 0; turn < cap && engine.touchOn(); ++turn) {
        const std::vector<core::Cell> chain = policy.choose(engine.board(), engine.stats());
        if (chain.size() < 3 || !engine.resolve(chain)) break;
        std::ostringstream wait;
        wait << "\nwait " << kSecondsPerMove << "\n";
        plan.lines += dragLine(chain) + wait.str();
        ++plan.moves;
    }
    plan.end = engine.state();
    return plan;
}

} // namespace levelbot
