/*
 * Draws one item from three layers: the clip, an additive glow and an additive gloss. Showing an
 * item copies the model's state into the view and then settles the clip's alpha from visible, dead
 * and held together. The layers move by different means: the selection pulse on the board clock,
 * the glow's turning by a frame handler, and the gloss by a repeating timer and frame-clock
 * tweens. Disposal has to stop all of them.
 */
#include "core/view/ItemView.h"

#include "core/board/Colors.h"
#include "core/view/CellGeometry.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/runtime/TimerGroup.h"

namespace core::view {

namespace {

constexpr double kRadiansToDegrees = 180.0 / 3.141592653589793;

std::shared_ptr<platform::Image> centredImage(std::shared_ptr<platform::Texture> texture, float x, float y) {
    auto image = std::make_shared<platform::Image>(texture);
    image->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    image->setPosition(x, y);
    return image;
}

} // namespace

ItemView::ItemView(const BoardContext& context, ItemId id) : context_(context), id_(id) {
    // The clip starts without a texture; the first show with a named picture supplies it, along
    // with its size and pivot.
    clip_ = centredImage(nullptr, HALF_CELL, HALF_CELL);
    addChild(clip_);
    sun_ = centredImage(context_.assets.texture("sun"), HALF_CELL, HALF_CELL);
    sun_->setBlendMode(platform::BlendMode::Add);
    sun_->setAlpha(0);
    sun_->setTouchable(false);
    addChild(sun_);
    gloss_ = std::make_shared<platform::Sprite>();
    glossImage_ = std::make_shared<platform::Image>(context_.assets.texture("gloss"));
    glossImage_->setBlendMode(platform::BlendMode::Add);
    gloss_->addChild(glossImage_);
    gloss_->setVisible(false);
    gloss_->setTouchable(false);
    addChild(gloss_);
}

ItemView::~ItemView() {
    // The timer holds the view only weakly, but it would go on firing every period if it were not
    // cancelled.
    if (glossTimer_ != 0) context_.timers.cancel(glossTimer_);
}

bool ItemView::show(const Item& item) {
    std::string name = ViewAssets::itemTextureName(item.itemType(), item.itemColor());
    // Texture, size and pivot are touched only when the name changes; the colour, rotation and
    // visibility below are applied on every call.
    const bool changed = name != picture_;
    if (changed) {
        picture_ = name;
        auto texture = name.empty() ? nullptr : context_.assets.texture(name);
        clip_->setTexture(texture);
        clip_->readjustSize();
        // Has to follow the resize, because the pivot is half of the new picture's size. Otherwise
        // a picture of another size would sit and turn off centre.
        clip_->setPivot(clip_->quadWidth() / 2, clip_->quadHeight() / 2);
    }
    color_ = item.itemColor();
    sun_->setColor(glowColor());
    clip_->setRotation(item.itemType() == ItemKind::Balloon ? headingRotation(item.direction) : 0.0f);
    dead_ = item.isDead();
    // Remembered even while the item is held, so that letting go restores what the model last
    // said.
    modelVisible_ = item.visible;
    if (item.visible && !dead_ && !held_) {
        make_visible();
    } else {
        make_invisible();
    }
    return changed;
}

void ItemView::hold(bool held) {
    held_ = held;
    if (held_) {
        make_invisible();
    } else if (modelVisible_) {
        make_visible();
    }
}

bool ItemView::clipShown() const { return !picture_.empty() && clip_->alpha() > 0 && visible(); }

void ItemView::make_visible() {
    if (dead_) return;
    clip_->setAlpha(1);
    clip_->setScale(1);
}

// Only the clip's alpha changes, so the glow and the gloss keep their own state.
void ItemView::make_invisible() { clip_->setAlpha(0); }

void ItemView::animate(bool rotation) {
    // Without rotation the glow stays lit but still, and a turn already running is stopped.
    sun_->setAlpha(1);
    spin(rotation);
}

void ItemView::stop_hint_animation() {
    sun_->setAlpha(0);
    spin(false);
}

void ItemView::stop_all_animation() {
    // A selection pulse in progress is not stopped here; it runs to its end.
    stop_hint_animation();
    gloss_manager(false);
}

bool ItemView::hintShown() const { return sun_->alpha() > 0; }

std::uint32_t ItemView::glowColor() const {
    const std::uint32_t rgb = Utils::intToColor(color_);
    // Black would add no light under additive blending, so the glow falls back to white.
    return rgb == 0 ? 0xFFFFFF : rgb;
}

void ItemView::spin(bool on) {
    // A handler id of 0 means not spinning. Leaving early when nothing changes prevents a second
    // handler, which would double the speed and lose the first one's id.
    if (on == (spinHandler_ != 0)) return;
    if (!on) {
        sun_->removeEnterFrameHandler(spinHandler_);
        spinHandler_ = 0;
        return;
    }
    std::weak_ptr<platform::Image> weak = sun_;
    spinHandler_ = sun_->addEnterFrameHandler([weak](double) {
        // The turn is per frame and ignores the time passed in: at 60 frames a second it makes 420
        // degrees a second.
        if (auto sun = weak.lock()) sun->setRotation(sun->rotation() - 7.0f);
    });
}

void ItemView::scalePiece(bool activ_anim) {
    // Selecting again in mid-pulse starts a new pulse from the current size, with no older tween
    // pulling against it.
    context_.boardClock.removeTweens(clip_.get());
    auto clip = clip_;
    platform::Juggler& clock = context_.boardClock;
    // The completion captures the clip and the context's clock rather than the view. The reference
    // names the juggler itself, so it still holds after this method returns.
    clock.tween(clip_, 0.15,
                {.to = {{platform::TweenProperty::Scale, 0.7}}, .onComplete = [clip, &clock] {
                     clock.tween(clip, 0.15, {.to = {{platform::TweenProperty::Scale, 1.0}}, .transition = "easeOutBack"});
                 }});
    if (activ_anim) {
        animate(true);
    } else {
        // The default argument therefore also puts out a hint glow that was showing.
        stop_hint_animation();
    }
}

void ItemView::gloss_manager(bool activate) {
    // Runs for on and off alike, so switching on twice restarts the timer instead of leaving two.
    if (glossTimer_ != 0) {
        context_.timers.cancel(glossTimer_);
        glossTimer_ = 0;
    }
    context_.frameClock.removeTweens(glossImage_.get());
    gloss_->setVisible(activate);
    if (!activate) return;
    animateGloss();
    std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
    glossTimer_ = context_.timers.every(GLOSS_PERIOD, [weak] {
        if (auto self = std::static_pointer_cast<ItemView>(weak.lock())) self->animateGloss();
    });
}

// One sweep of light across the item: in from the upper right, out toward the top.
void ItemView::animateGloss() {
    platform::Random& r = context_.effects;
    auto gloss = glossImage_;
    gloss->setAlpha(0);
    gloss->setPosition(60, -20);
    // The angle unit comes to about half a degree, so the start lies between roughly -22.5 and
    // 22.5 degrees.
    gloss->setRotation(float(grad * (45 - 90 * r.nextDouble()) * kRadiansToDegrees));
    gloss->setScale(1);
    gloss->setVisible(true);
    // Between 0.9 and 1.2 s for the way in; the way out below takes 0.6 to 0.9 s. All random
    // values are drawn before the tween starts, so the completion takes none from the shared
    // generator.
    const double first = gloss_time * (3 + r.nextDouble());
    const double delay = double(int(70 * r.nextDouble()));
    const double grow = 1 + r.nextDouble();
    const double second = gloss_time * (2 + r.nextDouble());
    const double shrink = 0.5 + 3 * r.nextDouble();
    platform::Juggler& clock = context_.frameClock;
    clock.tween(gloss, first,
                {.to = {{platform::TweenProperty::Alpha, 1.0},
                        {platform::TweenProperty::X, -10.0},
                        {platform::TweenProperty::Y, 50.0},
                        {platform::TweenProperty::Rotation, -103 * grad * kRadiansToDegrees},
                        {platform::TweenProperty::Scale, grow}},
                 .delay = delay,
                 .onComplete = [gloss, &clock, second, shrink] {
                     // The second half starts from wherever the first left the image, and hides it
                     // once it has faded.
                     clock.tween(gloss, second,
                                 {.to = {{platform::TweenProperty::X, 0.0},
                                         {platform::TweenProperty::Y, -50.0},
                                         {platform::TweenProperty::Rotation, 25 * grad * kRadiansToDegrees},
                                         {platform::TweenProperty::Scale, shrink},
                                         {platform::TweenProperty::Alpha, 0.0}},
                                  .onComplete = [gloss] { gloss->setVisible(false); }});
                 }});
}

void ItemView::dispose() {
    gloss_manager(false);
    spin(false);
    // The pulse's completion shares ownership of the clip, so a tween left on the clock would keep
    // it alive and moving after disposal.
    context_.boardClock.removeTweens(clip_.get());
    Sprite::dispose();
}

} // namespace core::view
