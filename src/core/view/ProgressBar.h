#pragma once

// The heads-up bar at the top of the column: the moves left on their round plate, the score on
// its plate and the three score stars on a rising arc.

#include "core/move/Stats.h"
#include "core/view/BoardContext.h"
#include "core/view/ProgressBarStar.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class TextField;
class Tween;
} // namespace platform

namespace core::view {

class ProgressBar : public platform::Sprite {
public:
    static constexpr float HEIGHT = 230;

    ProgressBar(const BoardContext& context, int moves);
    // A run-up still under way on the frame clock stops with the bar.
    ~ProgressBar() override;

    // The moves left; the text never shows a value below 0.
    int moves() const { return moves_; }
    void setMoves(int value);
    void decrease_moves_counter() { setMoves(moves_ - 1); }
    unsigned score() const { return score_; }
    void setScore(unsigned value);
    // The score counts up to `value` on the frame clock.
    void increaseAnimation(unsigned value);
    // A star drawn by the star rule: full when `earned`, else at the fraction still missing.
    // (A draw's fraction reads "1" both for a full star and for one not begun, so whether the
    // star is earned comes from the level counters.)
    void drawStar(const StarDraw& draw, bool earned);

    const std::string& movesText() const;
    const std::string& scoreText() const;

    std::shared_ptr<platform::Sprite> counters_cont;
    std::shared_ptr<ProgressBarStar> starFirst, starSecond, starThird;

private:
    const BoardContext& context_;
    int moves_ = 0;
    unsigned score_ = 0;
    std::shared_ptr<platform::TextField> movesText_;
    std::shared_ptr<platform::TextField> scoreText_;
    std::shared_ptr<platform::Tween> scoreTween_;
};

} // namespace core::view
