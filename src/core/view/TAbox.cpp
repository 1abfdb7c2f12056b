/*
 * Plays a crate's reaction to each hit of its task. The constructor stacks shadow, crate, piece,
 * shine and the hidden full crate, falling back to a single picture when the frame list is too
 * short. While pieces are left a hit runs a jump made of two chained tweens on the board clock;
 * the first hit with none left swaps the open crate for the full one, and that state never
 * reverts. Both kinds of hit end with the same particles, shadow pulse and sound.
 */
#include "core/view/TAbox.h"

#include "core/move/MoveSteps.h"
#include "core/view/TaskPiece.h"
#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace core::view {

namespace {

constexpr float kSize = 130;
// The middle of the crate's front in its frames, where the task's piece stands, and its size.
constexpr float kFrontY = 72;
constexpr float kPieceSize = 68;
// How high the crate is lifted on each jump frame: frames 0 to 4 rest on the ground, 5 to 9 rise.
constexpr float kJumpHeight = 26;

// The pivot sits at the picture's middle, so scaling and turning happen in place.
std::shared_ptr<platform::Image> centred(std::shared_ptr<platform::Texture> texture) {
    auto image = std::make_shared<platform::Image>(std::move(texture));
    image->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    image->setPosition(kSize / 2, kSize / 2);
    return image;
}

// Marks in frame order: purple, yellow, red, green, blue.
int markIndex(ColorId color) {
    static constexpr ColorId order[] = {5, 4, 3, 2, 1};
    for (int i = 0; i < 5; ++i)
        if (order[i] == color) return i;
    // A colour outside the list takes the last mark, which keeps the frame index in range.
    return 4;
}

} // namespace

TAbox::TAbox(const BoardContext& context, ColorId color) : context_(context), bursts_(context, *this), color_(color) {
    setTouchable(false);
    shadow_ = centred(context.assets.texture("shadow"));
    shadow_->setBlendMode(platform::BlendMode::Multiply);
    shadow_->setY(kSize - 10);
    addChild(shadow_);
    auto frames = context.assets.frames("box_");
    if (frames.size() < std::size_t(MIN_FRAMES)) {
        // Without the crate's frames the box shows a plain crate picture that swells on a hit.
        frames = {context.assets.texture("blocker")};
        if (!frames.front()) return;
    }
    // The resting frame is drawn from 0 to 4, all of which have no lift, so the crate rests on the
    // ground. A single picture has only frame 0.
    rest_ = frames.size() >= std::size_t(MIN_FRAMES) ? int(context.effects.nextBelow(5)) : 0;
    std::vector<std::shared_ptr<platform::Texture>> jumpFrames(frames.begin(),
                                                               frames.begin() + std::min<std::size_t>(10, frames.size()));
    crate_ = std::make_shared<platform::MovieClip>(jumpFrames, 60.0f);
    crate_->setPivot(crate_->quadWidth() / 2, crate_->quadHeight() / 2);
    crate_->setPosition(kSize / 2, kSize / 2);
    crate_->gotoFrame(rest_);
    crate_->setColor(Utils::intToColor(color));
    addChild(crate_);
    piece_ = makeTaskPiece(context, color, kPieceSize, kSize / 2, kFrontY);
    if (piece_) addChild(piece_);
    full_ = std::make_shared<platform::Sprite>();
    full_->setPosition(kSize / 2, kSize / 2);
    full_->setVisible(false);
    if (frames.size() >= std::size_t(MIN_FRAMES)) {
        const std::size_t n = frames.size();
        // Indices count from the end of the list: with 18 frames the full crate is frame 10, and
        // red, at mark index 2, takes frame 12 + 2 = 14.
        for (auto& texture : {frames[n - 8], frames[n - 6 + std::size_t(markIndex(color))]}) {
            auto part = centred(texture);
            part->setPosition(0, 0);
            full_->addChild(part);
        }
        shine_ = centred(frames[n - 7]);
        shine_->setBlendMode(platform::BlendMode::Add);
        shine_->setAlpha(0);
        // The shine is added before the full crate and so glows behind it, unseen until a tween
        // raises its alpha.
        addChild(shine_);
    } else {
        auto part = centred(frames.front());
        part->setPosition(0, 0);
        part->setColor(Utils::intToColor(color));
        full_->addChild(part);
    }
    addChild(full_);
}

void TAbox::animateIt(int left) {
    // Once done, the box celebrates on every hit, even if a later count is above 0.
    if (left > 0 && !done_) {
        jump();
    } else {
        celebrate();
    }
    bursts();
    voiceIt();
}

void TAbox::jump() {
    if (!crate_) return;
    platform::Juggler& clock = context_.boardClock;
    clock.removeTweens(crate_.get());
    auto crate = crate_;
    const int rest = rest_;
    const int top = crate->numFrames() - 1;
    if (top <= 0) {
        // A single picture: a small hop instead of the frames.
        const std::shared_ptr<platform::DisplayObject> parts[] = {crate, piece_};
        for (const auto& part : parts)
            if (part)
                clock.tween(part, VELOCITY,
                            {.to = {{platform::TweenProperty::Scale, part->scaleX() * 1.15}}, .repeatCount = 2, .reverse = true});
        return;
    }
    // Up from the resting frame to the last jump frame, then back down to the first; the piece
    // rides on the crate's front.
    auto piece = piece_;
    // The pose holds its own references to crate and piece, so a jump still running stays valid
    // after celebrate() drops the members. Both get the same lift, which keeps the piece fixed to
    // the crate's front.
    auto pose = [crate, piece](int frame) {
        crate->gotoFrame(frame);
        const float lift = jumpLift(frame);
        crate->setY(kSize / 2 - lift);
        if (piece) piece->setY(kFrontY - lift);
    };
    // The tween has no target and only drives the pose, at 60 frames a second: from rest 3 to top
    // 9 the rise takes 0.1 s, and the fall to 0 takes 0.15 s.
    auto up = std::make_shared<platform::Tween>(nullptr, double(top - rest) / 60.0);
    up->animate([pose](double f) { pose(int(f)); }, double(rest), double(top));
    up->setOnComplete([pose, rest, top, &clock] {
        auto down = std::make_shared<platform::Tween>(nullptr, double(top) / 60.0);
        down->animate([pose](double f) { pose(int(f + 0.5)); }, double(top), 0.0);
        // The fall ends on frame 0, so the crate is put back on its own resting frame.
        down->setOnComplete([pose, rest] { pose(rest); });
        clock.add(down);
    });
    clock.add(up);
}

float TAbox::jumpLift(int frame) {
    if (frame <= 4) return 0;
    // A quarter sine makes the rise quick at first and slow near the top: frame 5 lifts about 8,
    // frame 7 about 21 and frame 9 the full 26. Later frames stay at 26.
    return kJumpHeight * std::sin(float(std::min(frame, 9) - 4) / 5.0f * std::numbers::pi_v<float> / 2.0f);
}

void TAbox::celebrate() {
    platform::Juggler& clock = context_.boardClock;
    // The swap happens once; later calls only replay the shine and the swell.
    if (!done_) {
        done_ = true;
        if (crate_) crate_->removeFromParent(true);
        crate_.reset();
        // The full crate's mark shows the piece from now on.
        if (piece_) piece_->removeFromParent(true);
        piece_.reset();
        full_->setVisible(true);
    }
    // The shine exists only with the full frame list. Two runs with reverse bring scale, alpha and
    // rotation back to their start, so it fades out again.
    if (shine_) {
        clock.tween(shine_, 3 * VELOCITY,
                    {.to = {{platform::TweenProperty::Scale, 2.0},
                            {platform::TweenProperty::Alpha, 0.4},
                            {platform::TweenProperty::Rotation, 180.0}},
                     .repeatCount = 2,
                     .reverse = true});
    }
    clock.tween(full_, VELOCITY, {.to = {{platform::TweenProperty::Scale, 1.1}}, .repeatCount = 2, .reverse = true});
}

void TAbox::bursts() {
    bursts_.burst("coinConfig", "coin", kSize / 2, -10, 0.7, 0, 0);
    bursts_.burst("fireConfig", "fire", kSize / 2, kSize, 0.4, 0, 0);
    // The shadow shrinks and returns at every hit, whether the crate jumps or celebrates.
    context_.boardClock.tween(shadow_, VELOCITY,
                              {.to = {{platform::TweenProperty::Scale, 0.6}}, .repeatCount = 2, .reverse = true});
}

void TAbox::voiceIt() { context_.play("jumping_box_sound"); }

} // namespace core::view
