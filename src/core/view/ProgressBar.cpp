/*
 * Draws the move count, the score and three stars in one container and keeps both numbers beside
 * their texts. Every change of the score, animated or not, goes through `setScore`, so `score_` is
 * the number on the screen and not the one being counted towards. The counting runs on the frame
 * clock.
 */
#include "core/view/ProgressBar.h"

#include "core/view/CounterTween.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace core::view {

ProgressBar::ProgressBar(const BoardContext& context, int moves) : context_(context) {
    setTouchable(false);
    counters_cont = std::make_shared<platform::Sprite>();
    addChild(counters_cont);
    auto scores = std::make_shared<platform::Image>(context.assets.texture("background_scores"));
    scores->setPosition(190, 70);
    counters_cont->addChild(scores);
    // Added after the score plate, so it is drawn over it where the two overlap.
    counters_cont->addChild(std::make_shared<platform::Image>(context.assets.texture("background_steps")));
    auto icon = std::make_shared<platform::Image>(context.assets.texture("steps"));
    icon->setScale(0.5f);
    icon->setPosition(90, 28);
    counters_cont->addChild(icon);
    movesText_ = std::make_shared<platform::TextField>(230.0f, 80.0f, "", "WiGuru_2_Stroke", 45.0f, 0xFFFFFF);
    movesText_->setHAlign(platform::HAlign::Center);
    movesText_->setAutoScale(true);
    movesText_->setPosition(0, 95);
    counters_cont->addChild(movesText_);
    scoreText_ = std::make_shared<platform::TextField>(300.0f, 70.0f, "0", "Calibri", 50.0f, 0xFFFFFF);
    scoreText_->setHAlign(platform::HAlign::Center);
    scoreText_->setAutoScale(true);
    scoreText_->setPosition(220, 120);
    counters_cont->addChild(scoreText_);
    starFirst = std::make_shared<ProgressBarStar>(context);
    starSecond = std::make_shared<ProgressBarStar>(context);
    starThird = std::make_shared<ProgressBarStar>(context);
    // A rising arc over the score plate: the first lowest, the third highest.
    starFirst->setPosition(260, 58);
    starSecond->setPosition(340, 36);
    starThird->setPosition(420, 14);
    for (auto& star : {starFirst, starSecond, starThird}) counters_cont->addChild(star);
    // Goes through the setter, so the opening count is limited to 0 or more as well.
    setMoves(moves);
}

ProgressBar::~ProgressBar() {
    // The counting callback holds `this`, so a tween still on the clock must be removed before the
    // object goes.
    if (scoreTween_) context_.frameClock.remove(scoreTween_.get());
}

void ProgressBar::setMoves(int value) {
    // A negative count is kept and shown as 0.
    moves_ = std::max(value, 0);
    movesText_->setText(std::to_string(moves_));
}

void ProgressBar::setScore(unsigned value) {
    score_ = value;
    scoreText_->setText(std::to_string(score_));
}

void ProgressBar::increaseAnimation(unsigned value) {
    // Counting starts from the number now shown: a call for 500 made while 180 is on its way to
    // 300 goes on from 180. The callback lifts values below 0 to 0, since a negative long would
    // turn into a huge unsigned score.
    counters_anim(context_.frameClock, scoreTween_, long(score_), long(value),
                  [this](long v) { setScore(unsigned(std::max(v, 0L))); });
}

void ProgressBar::drawStar(const StarDraw& draw, bool earned) {
    // Stars are numbered from 1 here: 1 is the first, 2 the second, and any other number means the
    // third.
    ProgressBarStar* star = draw.star == 1 ? starFirst.get() : draw.star == 2 ? starSecond.get() : starThird.get();
    // For an earned star the draw's own fraction is ignored and 0 is passed.
    star->fillStar(earned ? 0.0 : draw.fraction);
}

const std::string& ProgressBar::movesText() const { return movesText_->text(); }
const std::string& ProgressBar::scoreText() const { return scoreText_->text(); }

} // namespace core::view
