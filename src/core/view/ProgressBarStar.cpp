/*
 * Shows how much of a score star is earned by masking a lit picture laid over a grey one, so the
 * light rises from the bottom in steps.
 */
#include "core/view/ProgressBarStar.h"

#include "platform/display/Image.h"

namespace core::view {

namespace {

std::shared_ptr<platform::Image> starImage(const BoardContext& context, std::string_view name) {
    auto image = std::make_shared<platform::Image>(context.assets.texture(name));
    image->setWidth(ProgressBarStar::WIDTH);
    image->setHeight(ProgressBarStar::HEIGHT);
    return image;
}

} // namespace

ProgressBarStar::ProgressBarStar(const BoardContext& context) : bursts_(context, *this) {
    setTouchable(false);
    addChild(starImage(context, "star_inactive"));
    lit_ = std::make_shared<platform::Sprite>();
    lit_->addChild(starImage(context, "star_active"));
    addChild(lit_);
    setMaskTop(HEIGHT);
}

// The fraction is cut to whole percent and then stepped: 0.5 gives 50 and a top of 36.6, which
// leaves the lowest 27.4 of 64 lit.
float ProgressBarStar::maskTopFor(double percent) {
    const int whole = int(percent * 100);
    if (whole <= 0) return 0.0f;
    if (whole <= 20) return 12.2f;
    if (whole <= 40) return 24.4f;
    if (whole <= 60) return 36.6f;
    if (whole <= 80) return 48.0f;
    return HEIGHT;
}

void ProgressBarStar::setMaskTop(float top) {
    maskTop_ = top;
    // At 64 the mask has no height, so the lit star is hidden instead.
    lit_->setVisible(top < HEIGHT);
    lit_->setMask({{0, top}, {WIDTH, top}, {WIDTH, HEIGHT}, {0, HEIGHT}});
}

void ProgressBarStar::fillStar(double percent) {
    setMaskTop(maskTopFor(percent));
    if (maskTop_ == 0.0f) bursts_.burst("starsConfig", "star_active", WIDTH / 2, HEIGHT / 2, 0.25, 0, 0);
}

} // namespace core::view
