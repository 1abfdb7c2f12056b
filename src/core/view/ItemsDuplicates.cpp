#include "core/view/ItemsDuplicates.h"

#include "core/view/CellGeometry.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/TimerGroup.h"

#include <string>

namespace core::view {

std::shared_ptr<platform::DisplayObject> ItemsDuplicates::piece_duplicate(const TakenEntry& taken, ItemKind kind,
                                                                          Direction direction) {
    // All three tests must pass. An entry that fails one still yields a picture, only transparent,
    // so the sprite has the same layers in the same order either way.
    const bool live = taken.state == ItemState::Default && taken.type != NO_COLOR && kind != ItemKind::Dead;
    auto image = std::make_shared<platform::Image>(live ? context_.assets.itemTexture(kind, taken.type)
                                                        : context_.assets.itemTexture(ItemKind::Piece, 1));
    const float half = image->quadWidth() / 2;
    // Pivot and position get the same values, so the top left corner stays at 0, 0 while any
    // rotation turns about the centre: a picture 100 wide has both at 50 and still covers 0 to
    // 100.
    image->setPivot(half, image->quadHeight() / 2);
    image->setPosition(half, image->quadHeight() / 2);
    if (kind == ItemKind::Balloon) image->setRotation(headingRotation(direction));
    if (!live) image->setAlpha(0);
    return image;
}

std::shared_ptr<platform::Sprite> ItemsDuplicates::set_duplicate(const TakenEntry& taken, ItemKind kind,
                                                                 Direction direction, platform::Sprite& cont,
                                                                 std::string_view particle, bool visible,
                                                                 ColorId boosterColor) {
    auto duplicate = std::make_shared<platform::Sprite>();
    duplicate->addChild(piece_duplicate(taken, kind, direction));
    auto glow = std::make_shared<platform::Image>(context_.assets.texture("fire"));
    glow->setBlendMode(platform::BlendMode::Add);
    glow->setAlpha(0);
    glow->setWidth(200);
    glow->setHeight(200);
    glow->setPosition(-30, -30);
    duplicate->addChild(glow);
    duplicate->setPosition(float(taken.x), float(taken.y));
    duplicate->setTouchable(false);
    if (!visible) duplicate->setAlpha(0);
    duplicate->setName(std::to_string(int(taken.type)));

    // A booster's effect lies beneath the piece, so the glow step fades the piece instead.
    if (particle == "rainbow_bomb_sound") {
        std::string config = std::string(Utils::intToName(boosterColor)) + "RainbowConfig";
        if (auto system = bursts_.burst(config, "circle", 67, 67, 2.0, 0, 0, duplicate.get())) {
            // Index 0 puts the particles under the picture and the glow. When no system comes
            // back, the sprite keeps its normal blending.
            duplicate->setChildIndex(system.get(), 0);
            duplicate->setBlendMode(platform::BlendMode::Add);
        }
    } else if (particle == "magnet") {
        std::weak_ptr<platform::Sprite> weak = duplicate;
        Bursts& bursts = bursts_;
        // The weak pointer lets the sprite die during the wait. The Bursts object is held by plain
        // reference, so it must outlive the pending timer.
        context_.timers.after(1.0, [weak, &bursts] {
            auto target = weak.lock();
            if (!target) return;
            if (auto system = bursts.burst("magnetCircleConfig", "blaze", 67, 67, 1.0, 0, 0, target.get())) {
                target->setChildIndex(system.get(), 0);
                target->setBlendMode(platform::BlendMode::Add);
            }
        });
    }
    cont.addChild(duplicate);
    return duplicate;
}

} // namespace core::view
