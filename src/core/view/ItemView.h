#pragma once

// The picture of one board item: its colour clip centred in the cell, the hint glow over it
// and the gloss layer on top. The view follows the model's item (kind, colour, visibility);
// it decides nothing itself.

#include "core/board/Item.h"
#include "core/view/BoardContext.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/TimerQueue.h"

#include <memory>
#include <string>

namespace platform {
class Image;
}

namespace core::view {

class ItemView : public platform::Sprite {
public:
    // Radians per gloss angle unit (3.14 / 360) and seconds per gloss time unit.
    static constexpr double grad = 0.008722222222222223;
    static constexpr double gloss_time = 0.3;
    static constexpr double GLOSS_PERIOD = 35.0;

    ItemView(const BoardContext& context, ItemId id);
    ~ItemView() override;

    ItemId id() const { return id_; }
    // Shows the item as the model has it: the picture of its kind and colour, turned like a
    // balloon's direction, hidden while taken or dead (or held back). True when the picture
    // changed.
    bool show(const Item& item);
    // A held item stays hidden whatever the model says, until it is let go (a helper's item
    // waits for its trail to arrive).
    void hold(bool held);
    bool held() const { return held_; }
    // The name of the picture the clip shows ("" for none) and whether it is seen.
    const std::string& pictureName() const { return picture_; }
    bool clipShown() const;

    void make_visible();
    void make_invisible();
    // Hint glow on; with `rotation` the glow turns 7 degrees counter-clockwise a frame.
    void animate(bool rotation = true);
    void stop_hint_animation();
    void stop_all_animation();
    bool hintShown() const;
    // The glow takes the colour of the item it lights (white for an item without colour).
    std::uint32_t glowColor() const;
    // Selection pulse on the board clock: down to 0.7 in 0.15 s, back with "easeOutBack".
    void scalePiece(bool activ_anim = false);
    // Gloss on (a sweep now and one every 35 s on the frame clock) or off.
    void gloss_manager(bool activate = false);
    void animateGloss();

    void dispose() override;

private:
    void spin(bool on);

    const BoardContext& context_;
    ItemId id_;
    std::string picture_;
    bool dead_ = false;
    bool held_ = false;
    bool modelVisible_ = true;
    ColorId color_ = NO_COLOR;
    std::shared_ptr<platform::Image> clip_;
    std::shared_ptr<platform::Image> sun_;
    std::shared_ptr<platform::Sprite> gloss_;
    std::shared_ptr<platform::Image> glossImage_;
    platform::TimerId glossTimer_ = 0;
    platform::HandlerId spinHandler_ = 0;
};

} // namespace core::view
