/*
 * Links the booster bar to the record's payInfo, the purchase and settings windows and the level
 * controller. An unset window hook is passed over.
 */
#include "app/level/LevelBoosters.h"

#include "app/level/WIN_Level.h"

#include <nlohmann/json.hpp>

namespace app {

LevelBoosters::LevelBoosters(nlohmann::json& record, std::function<void()> save, const WIN_Level& controller,
                             const std::string& curScreen)
    : record_(record), controller_(controller), curScreen_(curScreen),
      // The record may be replaced whole (a load, an account merge): `payInfo` is found anew.
      stock_([this]() -> nlohmann::json& {
          // A record that is not an object is replaced by an empty one; payInfo is then made as
          // null when absent.
          if (!record_.is_object()) record_ = nlohmann::json::object();
          return record_["payInfo"];
      }, std::move(save)) {}

core::BoosterStock& LevelBoosters::stock() { return stock_; }

void LevelBoosters::addAmount(int slot, int n) {
    stock().add(slot, n);
    // The record has its units already; the bar of a level on the board is told separately.
    if (controller_.level && controller_.level->boosters_manager) controller_.level->boosters_manager->addAmount(slot, n);
}

void LevelBoosters::openPurchase(int slot) {
    if (openBoosterWindow) openBoosterWindow(slot);
}

bool LevelBoosters::openSettings(std::function<void()> closed) {
    // False tells the caller that closed is dropped without being run.
    if (!openSettingsWindow) return false;
    openSettingsWindow(std::move(closed));
    return true;
}

bool LevelBoosters::canOpenWindow() const { return controller_.canOpenWindow(); }

bool LevelBoosters::purchaseWindowForemost() const { return curScreen_ == "boosters"; }

} // namespace app
