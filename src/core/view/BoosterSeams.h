#pragma once

// What the booster bar reaches outside the level: the stock in the player record, the booster
// purchase window, the settings window, and the level controller's rule that no window opens
// once the level has ended. The game implements it; tests implement it as a recorder.

#include <functional>

namespace core {
class BoosterStock;
}

namespace core::view {

class BoosterSeams {
public:
    virtual ~BoosterSeams() = default;
    virtual core::BoosterStock& stock() = 0;
    // The booster purchase window for a slot (a stock of 0 was tapped).
    virtual void openPurchase(int slot) = 0;
    // The settings window over the level; false when none opened. `closed` runs when it closes
    // back to the level.
    virtual bool openSettings(std::function<void()> closed) = 0;
    // A window may open over the board now (a level is played and has not ended).
    virtual bool canOpenWindow() const = 0;
    // The name of the foremost screen ("boosters" while the purchase window is up).
    virtual bool purchaseWindowForemost() const = 0;
};

} // namespace core::view
