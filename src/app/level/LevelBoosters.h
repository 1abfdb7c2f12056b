#pragma once

// The booster bar's seams in the game: the stock in the player record (`payInfo.boosters`,
// saved locally at every change), the booster purchase window and the settings window (each a
// hook until its window exists), and the level controller's rule that no window opens once the
// level has ended. `addAmount` is the one way other features add booster units.

#include "core/level/BoosterStock.h"
#include "core/view/BoosterSeams.h"

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app {

class WIN_Level;

class LevelBoosters final : public core::view::BoosterSeams {
public:
    // `record`: the player record; `save`: its local save; `curScreen`: the foremost screen's name.
    LevelBoosters(nlohmann::json& record, std::function<void()> save, const WIN_Level& controller,
                  const std::string& curScreen);

    // `open` of the booster purchase window for a slot; empty until that window exists.
    std::function<void(int slot)> openBoosterWindow;
    // The settings window over the level; it runs its argument when it closes back to the
    // level. Empty until that window exists, and then the board is not paused.
    std::function<void(std::function<void()> closed)> openSettingsWindow;

    // `addAmount` of `Booster_Manager`: n units of a slot into the record, and onto the bar of
    // the level on the board while the purchase window is over it.
    void addAmount(int slot, int n);

    core::BoosterStock& stock() override;
    void openPurchase(int slot) override;
    bool openSettings(std::function<void()> closed) override;
    bool canOpenWindow() const override;
    bool purchaseWindowForemost() const override;

private:
    nlohmann::json& record_;
    const WIN_Level& controller_;
    const std::string& curScreen_;
    core::BoosterStock stock_;
};

} // namespace app
