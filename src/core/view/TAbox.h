#pragma once

// The crate of a box task, tinted in the task's colour with the colour's piece on its front. It
// jumps on the board clock at each hit while pieces are left, the piece riding on it; when the
// count reaches 0 the jumping crate and its piece give way for good to the full crate with the
// colour's mark, which shines and swells at every later hit. Coins above, fire below, the shadow
// shrinking, then the jump's sound.
//
// Frames of the "box" list (names "box_00" on): 0 to 9 the jump (0 to 4 at rest, 5 to 9 the crate
// stretching as it leaves the ground; the lift itself is jumpLift), the eighth-last the full
// crate, the seventh-last the shine, the sixth-last to the second-last the marks of purple,
// yellow, red, green and blue; the last is never shown.

#include "core/board/Colors.h"
#include "core/view/BoardContext.h"
#include "core/view/Bursts.h"
#include "core/view/ITAnimation.h"

#include <memory>
#include <vector>

namespace platform {
class Image;
class MovieClip;
class Texture;
} // namespace platform

namespace core::view {

class TAbox : public ITAnimation {
public:
    static constexpr int MIN_FRAMES = 18;

    TAbox(const BoardContext& context, ColorId color);
    void animateIt(int left) override;
    void voiceIt() override;
    bool done() const override { return done_; }
    // The frame the crate rests on between jumps (0 to 4).
    int restingFrame() const { return rest_; }
    // The piece on the crate's front while the task is open; null once done.
    const platform::Image* piece() const { return piece_.get(); }
    // How far the crate stands above its resting place on a jump frame.
    static float jumpLift(int frame);

private:
    void jump();
    void celebrate();
    void bursts();

    const BoardContext& context_;
    Bursts bursts_;
    ColorId color_;
    int rest_ = 0;
    bool done_ = false;
    std::shared_ptr<platform::Image> shadow_;
    std::shared_ptr<platform::MovieClip> crate_;
    std::shared_ptr<platform::Image> piece_;
    std::shared_ptr<platform::Sprite> full_;
    std::shared_ptr<platform::Image> shine_;
};

} // namespace core::view
