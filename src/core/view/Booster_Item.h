#pragma once

// One button of the booster bar: its background, the turning glow while armed, the booster's
// icon (or its locked icon) and under it the stock counter (or a lock). It shows the stock it
// reads from the player record and spends from the record itself; the bar decides arming.

#include "core/view/BoardContext.h"
#include "platform/display/Sprite.h"

#include <functional>
#include <memory>

namespace core {
class BoosterStock;
}
namespace platform {
class Image;
class TextField;
} // namespace platform

namespace core::view {

class Booster_Item : public platform::Sprite {
public:
    static constexpr float SIZE = 136; // the background's side on the bar

    Booster_Item(const BoardContext& context, int num, bool available, core::BoosterStock& stock);

    const int num;         // the slot
    int amount = 0;        // the stock shown
    const bool available;  // not locked on this level
    const bool active;     // listens to taps: exactly the buttons that are not locked

    // A tap on the button (a touch that began on it ends as a tap).
    std::function<void(Booster_Item&)> onTap;

    // Adds `delta` to the stored stock when the shown stock is above 0, and shows what the
    // record then holds; false, and nothing changed, at stock 0.
    bool changeAmount(int delta);
    // Shows the stored stock again (after a purchase over the level).
    void showAmount();
    // The armed animation: the icon dips and springs back, the glow shows and turns.
    void animation();
    void stop_animation();
    // The icon's turn for a rocket aim.
    void rotate_rocket(int aim);
    bool armedShown() const;
    float iconRotation() const;
    void clean();

private:
    const BoardContext& context_;
    core::BoosterStock& stock_;
    std::shared_ptr<platform::Image> glow_, icon_;
    std::shared_ptr<platform::TextField> informer_;
    float iconScale_ = 1;
    bool spinning_ = false;
};

} // namespace core::view
