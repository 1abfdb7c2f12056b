#pragma once

// What the level controller reaches outside the board, as four narrow interfaces: the level's
// assets and board, the wallets a play spends and fills, the player record's level results, and
// the screens around a play. The game root implements them over its features; tests implement
// them as recorders.

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/view/LevelScreen.h"

namespace platform {
class Sprite;
}

namespace app {

// The spinner, the level asset set with the level's header files, and the board itself.
class LevelLoader {
public:
    virtual ~LevelLoader() = default;
    virtual void loading() = 0;
    virtual void unloading() = 0;
    // Loads the assets of level `curLvl`, then calls `after`.
    virtual void loadLevel(int curLvl, std::function<void()> after) = 0;
    // Builds and starts the level `curLvl` on `root`; a refused level file gives its reason.
    virtual core::view::LevelScreen buildLevel(platform::Sprite& root, int curLvl, unsigned storedStars) = 0;
    // The level file was refused: the player stays on the map, which takes back what the tap
    // moved away (the resource bar).
    virtual void levelRefused() = 0;
    // The helper choice for this play (the helper window's `init`).
    virtual void initHelper() = 0;
};

// Energy and the wallets of the meta-game.
class LevelWallets {
public:
    virtual ~LevelWallets() = default;
    virtual bool energyUnlimited() const = 0;
    virtual void energyMinus(int n) = 0;
    virtual void energyPlus(int n) = 0;
    virtual void keysPlus(int n) = 0;
    virtual void gameCoinsPlus(int n) = 0;
};

// The player record: stored stars of `lvl_<n>`, the win and the lost try.
class LevelRecord {
public:
    virtual ~LevelRecord() = default;
    virtual int storedStars(int curLvl) const = 0;
    virtual void lvlWin(int curLvl, std::int64_t score, int stars) = 0;
    virtual void lvlLose(int curLvl) = 0;
};

// The screens around a play: the map with its decorations and the won level's button, the
// windows over a finished board, and the sound effects. (The reward sequence for new stars is
// the level's own, over its board.)
class LevelScreens {
public:
    virtual ~LevelScreens() = default;
    virtual void openMap() = 0;
    virtual void remakeMapDecorations() = 0;
    virtual void levelWinReload(int curLvl) = 0;
    virtual void openWonWindow() = 0;
    virtual void openFailedWindow() = 0;
    virtual void playSound(std::string_view name) = 0;
};

// The four seams together; all must outlive the controller.
struct LevelHooks {
    LevelLoader& loader;
    LevelWallets& wallets;
    LevelRecord& record;
    LevelScreens& screens;
};

} // namespace app
