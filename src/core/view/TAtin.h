#pragma once

// The paint tin of a tin task, the colour's piece on its face. While pieces are left each hit
// plays a splash of random frames and sprays paint of the colour out of the tin; once the count
// reaches 0 the colour and the splash are gone for good (the piece stays) and hits spray coins.
//
// Frames of the "paint" list (names "paint_00" on): 0 the tin's colour layer, 1 the tin, 2 the
// spray's particle, 3 to 8 the splashes.

#include "core/board/Colors.h"
#include "core/view/BoardContext.h"
#include "core/view/BoosterEffects.h"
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

class TAtin : public ITAnimation {
public:
    static constexpr int MIN_FRAMES = 9;
    static constexpr int SPLASH_FRAMES = 15;

    // `target` is the colour's travel target, where the sprays start.
    TAtin(const BoardContext& context, ColorId color, platform::Point target, BoosterEffects* effects);
    void animateIt(int left) override;
    void voiceIt() override;
    bool done() const override { return done_; }
    // The splash clip while collecting; null once done.
    const platform::MovieClip* splash() const { return splash_.get(); }

private:
    std::vector<std::shared_ptr<platform::Texture>> splashFrames();
    void makeSplash();
    void spray(std::string_view texture);

    const BoardContext& context_;
    ColorId color_;
    platform::Point target_;
    BoosterEffects* effects_;
    bool done_ = false;
    std::vector<std::shared_ptr<platform::Texture>> frames_;
    std::shared_ptr<platform::Image> colourLayer_;
    std::shared_ptr<platform::MovieClip> splash_;
};

} // namespace core::view
