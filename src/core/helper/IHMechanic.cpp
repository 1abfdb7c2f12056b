/*
 * Runs a helper's action for each colour its charge reports and builds the mechanic that fits the
 * helper. The shared loop fills in colour and kind, the mechanic's `act` adds its own result, and
 * the listener hears of the finished action before the next colour acts. The target is passed by
 * value but holds references, so changes reach the caller's board, counters and random stream.
 */
#include "core/helper/IHMechanic.h"

#include "core/move/HelperItems.h"

namespace core {

void IHMechanic::run(HelperCharge& helper, MechanicTarget target,
                     const std::function<void(const HelperAction&)>& acted) {
    for (ColorId color : helper.run()) {
        HelperAction action;
        action.color = color;
        action.kind = kind();
        act(helper, target, action);
        if (acted) acted(action);
    }
}

void HMdog::act(const HelperCharge&, MechanicTarget& target, HelperAction& action) {
    action.item = createModifiedItem(target.board, ItemKind::Balloon, target.random);
}

void HMraccoon::act(const HelperCharge&, MechanicTarget& target, HelperAction& action) {
    action.item = createModifiedItem(target.board, ItemKind::Paint, target.random);
}

void HMturtle::act(const HelperCharge& helper, MechanicTarget& target, HelperAction& action) {
    // A true result is the case without a target; the points then go both into the action, for the
    // listener, and into the level counters.
    if (!turtleMechanic(target.board, helper.power, target.random, action.shots)) return;
    action.points = NO_TARGET_POINTS;
    target.stats.increaseScores(NO_TARGET_POINTS);
}

std::unique_ptr<IHMechanic> makeMechanic(HelperKind kind) {
    switch (kind) {
    case HelperKind::Raccoon: return std::make_unique<HMraccoon>();
    case HelperKind::Turtle: return std::make_unique<HMturtle>();
    case HelperKind::Dog: break;
    }
    // The dog also serves as the fallback, so the caller gets a mechanic for whatever value comes
    // in.
    return std::make_unique<HMdog>();
}

} // namespace core
