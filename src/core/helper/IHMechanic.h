#pragma once

// What the helper does to the board when its countdowns run out: one mechanic per helper,
// chosen by its name. `run` is the same for all three: every colour whose countdown ran out
// acts once, in colour order; what one action does is the mechanic's own.

#include "core/board/BoardModel.h"
#include "core/board/Random.h"
#include "core/move/HelperCharge.h"
#include "core/move/MoveSteps.h"
#include "core/move/Stats.h"

#include <functional>
#include <memory>

namespace core {

// What a mechanic may change: the board, the level counters (the turtle's points) and the
// board's random stream.
struct MechanicTarget {
    BoardModel& board;
    Stats& stats;
    AdvancedRandom& random;
};

class IHMechanic {
public:
    virtual ~IHMechanic() = default;

    // After the fall of every move: one action for each colour whose countdown ran out, each
    // told to `acted` as it happens.
    void run(HelperCharge& helper, MechanicTarget target, const std::function<void(const HelperAction&)>& acted);

    virtual HelperKind kind() const = 0;

protected:
    virtual void act(const HelperCharge& helper, MechanicTarget& target, HelperAction& action) = 0;
};

// The dog: a piece becomes a balloon, which flies its path when it is chained.
class HMdog final : public IHMechanic {
public:
    HelperKind kind() const override { return HelperKind::Dog; }

protected:
    void act(const HelperCharge& helper, MechanicTarget& target, HelperAction& action) override;
};

// The raccoon: a piece becomes a paint item, which repaints around it when it is chained.
class HMraccoon final : public IHMechanic {
public:
    HelperKind kind() const override { return HelperKind::Raccoon; }

protected:
    void act(const HelperCharge& helper, MechanicTarget& target, HelperAction& action) override;
};

// The turtle: a volley of `power` shots at blockers, or 250 points when none is left.
class HMturtle final : public IHMechanic {
public:
    static constexpr unsigned NO_TARGET_POINTS = 250;
    HelperKind kind() const override { return HelperKind::Turtle; }

protected:
    void act(const HelperCharge& helper, MechanicTarget& target, HelperAction& action) override;
};

// The mechanic of a helper kind ("HM" and the helper's name).
std::unique_ptr<IHMechanic> makeMechanic(HelperKind kind);

} // namespace core
