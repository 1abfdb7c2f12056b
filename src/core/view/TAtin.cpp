#include "core/view/TAtin.h"

#include "core/move/MoveSteps.h"
#include "core/view/TaskPiece.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Texture.h"

namespace core::view {

namespace {
// The middle of the tin's face below its band, in the tin's frame, and the piece's size there.
constexpr float kPieceX = 65;
constexpr float kPieceY = 90;
constexpr float kPieceSize = 56;
} // namespace

TAtin::TAtin(const BoardContext& context, ColorId color, platform::Point target, BoosterEffects* effects)
    : context_(context), color_(color), target_(target), effects_(effects) {
    setTouchable(false);
    auto shadow = std::make_shared<platform::Image>(context.assets.texture("shadow"));
    shadow->setBlendMode(platform::BlendMode::Multiply);
    shadow->setPosition(5, 110);
    addChild(shadow);
    frames_ = context.assets.frames("paint_");
    if (frames_.size() < std::size_t(MIN_FRAMES)) {
        // Without the tin's frames the box shows the colour's paint pot.
        addChild(std::make_shared<platform::Image>(context.assets.itemTexture(ItemKind::Paint, color)));
        frames_.clear();
        return;
    }
    addChild(std::make_shared<platform::Image>(frames_[1]));
    colourLayer_ = std::make_shared<platform::Image>(frames_[0]);
    colourLayer_->setColor(Utils::intToColor(color));
    addChild(colourLayer_);
    // The colour's piece on the tin's face, below its band; it stays when the colour is used up,
    // so the bare tin still tells whose task it was.
    if (auto piece = makeTaskPiece(context, color, kPieceSize, kPieceX, kPieceY)) addChild(piece);
    makeSplash();
}

// A hidden splash of 15 frames drawn at random, tinted with the tin's colour.
void TAtin::makeSplash() {
    auto splash = std::make_shared<platform::MovieClip>(splashFrames(), 24.0f);
    splash->setColor(Utils::intToColor(color_));
    splash->setLoop(false);
    splash->setVisible(false);
    if (splash_) {
        addChildAt(splash, getChildIndex(splash_.get()));
        splash_->removeFromParent(true);
    } else {
        addChild(splash);
    }
    splash_ = splash;
}

std::vector<std::shared_ptr<platform::Texture>> TAtin::splashFrames() {
    std::vector<std::shared_ptr<platform::Texture>> list;
    for (int i = 0; i < SPLASH_FRAMES; ++i) list.push_back(frames_[3 + context_.effects.nextBelow(6)]);
    return list;
}

void TAtin::spray(std::string_view texture) {
    if (effects_ == nullptr) return;
    effects_->moveBySpline(target_, {-200, -600}, {50, -400}, {300, -600}, "paintConfig", texture, true, 5,
                           Utils::intToColor(color_));
}

void TAtin::animateIt(int left) {
    if (left > 0 && !done_) {
        if (splash_) {
            auto splash = splash_;
            platform::Juggler& clock = context_.boardClock;
            splash->setVisible(true);
            std::weak_ptr<TAtin> self = std::static_pointer_cast<TAtin>(shared_from_this());
            splash->setCompleteHandler([splash, &clock, self] {
                splash->stop();
                clock.remove(splash.get());
                // The next hit plays 15 frames drawn anew.
                if (auto tin = self.lock(); tin && tin->splash_ == splash) tin->makeSplash();
            });
            clock.add(splash);
            splash->play();
        }
        spray(frames_.size() > 2 ? "paint_02" : "coin");
        voiceIt();
        return;
    }
    if (!done_) {
        done_ = true;
        if (splash_) splash_->removeFromParent(true);
        if (colourLayer_) colourLayer_->removeFromParent(true);
        splash_.reset();
        colourLayer_.reset();
    }
    spray("coin");
}

void TAtin::voiceIt() { context_.play("jumping_box_sound"); }

} // namespace core::view
