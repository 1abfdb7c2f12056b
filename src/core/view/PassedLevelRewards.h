#pragma once

// The reward sequence over a won board with stars the player did not have before: the three
// stars fly in, each new star comes on, its key flies into the key holder and fifteen coins
// pour into the money bag; then it hands over to the level controller's `win`. It only shows
// what the schedule decided and grants nothing itself. Its tweens and bursts run on the board
// clock, its delays on the level's one-shot timers; `clean` stops it in any state, after
// which no pending step has an effect and the hand-over never runs.

#include "core/level/RewardSchedule.h"
#include "core/view/BoardContext.h"
#include "core/view/Bursts.h"
#include "platform/display/Sprite.h"

#include <array>
#include <functional>
#include <memory>

namespace platform {
class Image;
}

namespace core::view {

// One star of the sequence: the grey star and, over it, the lit one, both centred.
class Star : public platform::Sprite {
public:
    explicit Star(const BoardContext& context);
    // Switches the star on: the lit picture grows in, then pulses while the scene lasts.
    void activate();
    // Shows the lit picture at once (a star earned in an earlier play).
    void showLit();
    bool lit() const;

    std::shared_ptr<platform::Image> inactive, active;

private:
    const BoardContext& context_;
};

class PassedLevelRewards : public platform::Sprite {
public:
    explicit PassedLevelRewards(const BoardContext& context);

    // Starts the sequence for a level won with `earnedStars` over `storedStars`; `win` runs at
    // once when no star is new.
    void showRewards(int storedStars, int earnedStars, std::function<void()> win);
    // Ends the sequence in any state and empties the layers.
    void clean();

    bool running() const { return running_; }
    bool handedOver() const { return handedOver_; }
    const RewardSchedule& schedule() const { return schedule_; }

    std::shared_ptr<Star> starFirst, starSecond, starThird;
    std::array<std::shared_ptr<platform::Image>, 3> keys{}; // keyFirst, keySecond, keyThird
    bool showStarFirst = true, showStarSecond = true;
    int showStarsCounter = 0;

private:
    void build();
    void starsComeIn();
    void switchOn();
    void lightStar(const StarLighting& lighting, bool last);
    void flyKey(const StarLighting& lighting);
    void makeCoin(const StarLighting& lighting, bool last, std::shared_ptr<int> landed,
                  std::shared_ptr<bool> heapRisen);
    void coinLanded(bool last, int landings);
    // Runs `step` after `seconds` on the level's timers while this run of the sequence lasts.
    void later(double seconds, std::function<void()> step);
    std::shared_ptr<Star> star(int index) const;

    const BoardContext& context_;
    std::shared_ptr<platform::Sprite> backdropLayer_, starsLayer_, keysLayer_, moneyLayer_;
    std::shared_ptr<platform::Image> keyHolder_, bag_, heap_;
    std::shared_ptr<platform::Sprite> bagGroup_, heapWindow_;
    std::unique_ptr<Bursts> bursts_;
    RewardSchedule schedule_;
    std::function<void()> win_;
    std::shared_ptr<int> run_ = std::make_shared<int>(0); // changes at every start and clean
    bool running_ = false;
    bool handedOver_ = false;
};

} // namespace core::view
