/*
 * Draws one cell's blocker with a picture and a number, both created once and reused for whatever
 * blocker the cell holds later. set_blocker chooses the picture and resets it completely; after
 * that reduce_blocker_counter and blocker_animation show a hit, and destroy_blocker shows the
 * break. They share kind_, which decides whether the number may appear. The fade and the wobble
 * are tweens on the board clock.
 */
#include "core/view/BlockerView.h"

#include "core/Names.h"
#include "core/view/CellGeometry.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace core::view {

BlockerView::BlockerView(const BoardContext& context) : context_(context) {
    clip_ = std::make_shared<platform::Image>(nullptr);
    clip_->setAlpha(0);
    addChild(clip_);
    counter_ = std::make_shared<platform::TextField>(100.0f, 90.0f, "", "WiGuru_2_Stroke", 58.0f, 0xF8ECD8);
    counter_->setHAlign(platform::HAlign::Left);
    counter_->setAutoScale(true);
    counter_->setPosition(21, 20);
    counter_->setVisible(false);
    addChild(counter_);
    setTouchable(false);
}

std::string_view BlockerView::pictureOf(BlockerKind kind) {
    switch (kind) {
    case BlockerKind::Box: return Names::BLOCKER;
    case BlockerKind::Frozen: return Names::FROZEN;
    case BlockerKind::Nailed: return Names::NAILED;
    case BlockerKind::Spoiled: return Names::SPOILED;
    case BlockerKind::Default: break;
    }
    return {};
}

void BlockerView::set_blocker(const Blocker& blocker) {
    kind_ = blocker.blocker ? blocker.type : BlockerKind::Default;
    // A fade left by destroy_blocker would keep lowering the alpha of the new picture, so running
    // tweens go first.
    context_.boardClock.removeTweens(clip_.get());
    if (kind_ == BlockerKind::Default) {
        clip_->setAlpha(0);
        counter_->setVisible(false);
        return;
    }
    clip_->setTexture(context_.assets.texture(pictureOf(kind_)));
    // The size must follow the new texture before the pivot is read from it.
    clip_->readjustSize();
    // Centred, so the wobble shrinks it about the middle of the cell.
    clip_->setPivot(clip_->quadWidth() / 2, clip_->quadHeight() / 2);
    clip_->setPosition(HALF_CELL, HALF_CELL);
    clip_->setScale(1);
    clip_->setAlpha(1);
    reduce_blocker_counter(kind_ == BlockerKind::Box ? blocker.blocker_counter : 0);
}

void BlockerView::reduce_blocker_counter(int counter) {
    counter_->setText(std::to_string(counter));
    // A box with one hit left shows no number: 3 is drawn, 1 is not.
    counter_->setVisible(kind_ == BlockerKind::Box && counter > 1);
}

void BlockerView::destroy_blocker() {
    // The kind changes at once, so shown() is already false while the picture is still fading.
    kind_ = BlockerKind::Default;
    counter_->setVisible(false);
    context_.boardClock.tween(clip_, 0.3, {.to = {{platform::TweenProperty::Alpha, 0.0}}});
}

void BlockerView::blocker_animation() {
    auto clip = clip_;
    platform::Juggler& clock = context_.boardClock;
    clock.tween(clip, 0.15, {.to = {{platform::TweenProperty::Scale, 0.8}}, .onComplete = [clip, &clock] {
                                 clock.tween(clip, 0.15,
                                             {.to = {{platform::TweenProperty::Scale, 1.0}}, .transition = "easeOutBack"});
                             }});
}

const std::string& BlockerView::counterText() const { return counter_->text(); }

bool BlockerView::counterShown() const { return counter_->visible(); }

} // namespace core::view
