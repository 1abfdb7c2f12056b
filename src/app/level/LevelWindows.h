#pragma once

// The level start, won, failed and helper upgrade windows wired to the game: the level controller, the level
// files of the current location, the player record, the wallets and energy. Owned by the game
// features, which hand the controller's window hooks and the meta-game's return seams here.

#include <memory>

#include "app/level/LevelFacts.h"
#include "gui/level/GCloud.h"
#include "gui/level/WIN_Helper.h"
#include "gui/level/WIN_LevelLose.h"
#include "gui/level/WIN_LevelPreloader.h"
#include "gui/level/WIN_LevelWin.h"

namespace app {

class Game;
class GameFeatures;

class LevelWindows {
public:
    LevelWindows(Game& game, GameFeatures& features);
    ~LevelWindows();

private:
    // First, so the windows' seams are built over them.
    Game& game_;
    GameFeatures& features_;
    // The level files of the current location, read once per window.
    LevelFacts facts_;
    // The helper window's reach: the helper of the level on the board and the coin wallet.
    class HelperSeam;
    std::unique_ptr<HelperSeam> helperSeam_;
    // The friends' scores strip's reach: the level file's bots, the record and the social account.
    class ScoresSeam;
    std::unique_ptr<ScoresSeam> scoresSeam_;
    // The won window's reach: the controller's last result, the record, the start window and the account.
    // The start window's reach: the level files, the record, the map and the controller.
    class PreloaderSeam;
    std::unique_ptr<PreloaderSeam> preloaderSeam_;
    class WonSeam;
    std::unique_ptr<WonSeam> wonSeam_;
    // The failed window's reach: the board's counts, the gold and energy wallets, the controller.
    class FailedSeam;
    std::unique_ptr<FailedSeam> failedSeam_;

public:
    gui::WIN_LevelPreloader preloader;
    gui::WIN_LevelWin won;
    gui::WIN_LevelLose failed;
    gui::WIN_Helper helper;
    // The friends' scores strip of the start and won windows.
    gui::GCloud scores;

private:
    gui::level::StripPlayer stripPlayer(int curLvl) const;
    std::vector<int> tutorialsNotShow() const;
    void saveTutorialsNotShow(const std::vector<int>& levels);
};

} // namespace app
