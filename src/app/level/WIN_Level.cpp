#include "app/level/WIN_Level.h"

#include "app/level/StarGrants.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Log.h"

namespace app {

namespace {

// Shown when the level file cannot be played; the reason goes to the log.
constexpr const char* kRefusedLevelText = "THIS LEVEL CANNOT BE OPENED";
// The screen under a level that could not be opened.
constexpr const char* kMapScreen = "map";

} // namespace

const std::vector<int> WIN_Level::tutorialsArr = {1, 6, 15, 17, 31, 32};

WIN_Level::WIN_Level(gui::GuiKit& gui, platform::Sprite& levelStage, LevelHooks hooks)
    : gui_(gui), levelStage_(levelStage), hooks_(hooks), waiting_(gui.kit.timers) {
    gui_.kit.native.setCloseOperation(kScreen, [this] { closeOrNotToClose(); });
}

WIN_Level::~WIN_Level() {
    *alive_ = false;
    gui_.kit.native.removeCloseOperation(kScreen);
    if (level) level->destroyLevel();
}

void WIN_Level::open() {
    // A second tap while the first level loads, or a level already on the board, opens nothing.
    if (opening_ || level) return;
    opening_ = true;
    hooks_.loader.loading();
    auto loaded = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) onLoaded();
    };
    hooks_.loader.loadLevel(curLvl, std::move(loaded));
}

void WIN_Level::onLoaded() {
    opening_ = false;
    hooks_.loader.unloading();
    const unsigned stored = unsigned(std::max(0, hooks_.record.storedStars(curLvl)));
    core::view::LevelScreen built = hooks_.loader.buildLevel(levelStage_, curLvl, stored);
    if (!built.level) {
        // The player stays on the map, where the tap was; nothing is spent. The start window
        // handed the screen name on to the level, so it is given back before the toast takes it.
        gui_.kit.log.warn("level " + std::to_string(curLvl) + ": " + built.error);
        gui_.kit.native.curScreen = kMapScreen;
        gui_.messages.show(kRefusedLevelText);
        hooks_.loader.levelRefused();
        return;
    }
    level = std::move(built.level);
    ended_ = false;
    winKept_ = false;
    gui_.kit.native.curScreen = kScreen;
    hooks_.loader.initHelper();
    wireLevel();
    levelStage_.setVisible(true);
    levelStage_.setAlpha(0);
    gui_.kit.juggler.tween(levelStage_.shared_from_this(), kFadeInSeconds,
                           {.to = {{platform::TweenProperty::Alpha, 1.0}}});
    // Energy goes only once the level stands: a load that never completes costs nothing.
    if (!hooks_.wallets.energyUnlimited()) hooks_.wallets.energyMinus(1);
}

void WIN_Level::wireLevel() {
    std::weak_ptr<core::view::Level> played = level;
    auto dropChain = [played] {
        if (auto shown = played.lock()) shown->focusLost();
    };
    gui_.messages.onBoardCovered = dropChain;
    gui_.kit.native.setFocusLostHandler(dropChain);
    level->onWinQuestion = [this](int bonus) { askWinQuestion(bonus); };
    level->onLevelEnded = [this](core::LevelOutcome outcome, bool newStars) { onLevelEnded(outcome, newStars); };
}

void WIN_Level::askWinQuestion(int bonus) {
    // The tasks are done: the win is the player's now, whether they play on or finish.
    keepWin(resultOfLevel());
    const gui::KitServices& kit = gui_.kit;
    const std::string text = kit.text("WIN_MESSAGE") + " (" + std::to_string(bonus) + ")?";
    std::weak_ptr<core::view::Level> played = level;
    auto answer = [played](core::WinAnswer choice) {
        if (auto shown = played.lock()) shown->answerWinQuestion(choice);
    };
    gui_.messages.showQuestion(
        text, [answer] { answer(core::WinAnswer::Play); }, [answer] { answer(core::WinAnswer::Complete); },
        kit.text("PLAY"), kit.text("COMPLETE"));
}

void WIN_Level::onLevelEnded(core::LevelOutcome outcome, bool newStars) {
    ended_ = true;
    std::weak_ptr<core::view::Level> played = level;
    // Each step checks that the level it was made for is still on the board.
    auto onThisLevel = [this, played](void (WIN_Level::*step)()) {
        return [this, played, step] {
            if (auto shown = played.lock(); shown && shown == level && !closing_) (this->*step)();
        };
    };
    if (outcome == core::LevelOutcome::Lost) {
        whenBoardForemost(onThisLevel(&WIN_Level::lose));
        return;
    }
    // The win is kept in the record before the reward sequence plays, so a game closed during it
    // (or while a window holds the result) loses nothing.
    keepWin(resultOfLevel());
    const int stored = starsBeforeWin;
    auto handOver = [this, show = onThisLevel(&WIN_Level::showWin)] { whenBoardForemost(show); };
    if (!newStars) {
        handOver();
        return;
    }
    level->showRewards(stored, handOver);
}

void WIN_Level::whenBoardForemost(std::function<void()> step) {
    if (gui_.kit.native.curScreen == kScreen) {
        step();
        return;
    }
    // A window over the board (the settings) holds the result until it closes.
    waiting_.after(0.1, [this, step = std::move(step)]() mutable { whenBoardForemost(std::move(step)); });
}

void WIN_Level::addMoves(int moves) {
    if (!level || closing_) return;
    level->engine().addMoves(moves);
    ended_ = false;
}

bool WIN_Level::canOpenWindow() const {
    return level && !ended_ && !closing_ && !opening_ && gui_.kit.native.curScreen == kScreen;
}

LevelResult WIN_Level::resultOfLevel() const {
    if (!level) return {};
    const core::Stats& stats = level->engine().stats();
    return {int(stats.stars_per_level), std::int64_t(stats.scores_per_level)};
}

void WIN_Level::close(std::function<void()> after) {
    if (closing_ || !level) return;
    closing_ = true;
    waiting_.cancelAll();
    gui_.animations.getDark(true, [this, after = std::move(after), alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return;
        closing_ = false;
        ended_ = false;
        if (level) {
            level->destroyLevel();
            level->removeFromParent(true);
            level.reset();
        }
        levelStage_.removeChildren(true);
        levelStage_.setVisible(false);
        if (after) {
            after();
            return;
        }
        hooks_.screens.openMap();
        hooks_.screens.remakeMapDecorations();
    });
}

void WIN_Level::closeOrNotToClose() {
    // Once the level has ended its result window is on the way; the back key asks nothing.
    if (ended_ || closing_ || !level) return;
    const gui::KitServices& kit = gui_.kit;
    gui_.messages.showQuestion(
        kit.text("EXITLEVEL_QUESTION"), [this] { close(); }, [] {}, kit.text("YES"), kit.text("NO"));
}

void WIN_Level::win() { win(resultOfLevel()); }

void WIN_Level::win(LevelResult result) {
    winKept_ = false; // a result handed in whole is a play of its own
    grantWin(result);
    // The window opens before the result is stored, so it still sees the old stars.
    hooks_.screens.openWonWindow();
    recordWin(result);
    hooks_.screens.levelWinReload(curLvl);
}

void WIN_Level::grantWin(LevelResult result) {
    const int stored = hooks_.record.storedStars(curLvl);
    if (!winKept_) {
        winKept_ = true;
        starsBeforeWin = stored;
        // The unit taken at open comes back: a won level costs no energy.
        hooks_.wallets.energyPlus(1);
    }
    const StarGrants grants = starGrants(stored, result.stars);
    if (grants.keys != 0) hooks_.wallets.keysPlus(grants.keys);
    if (grants.gameCoins != 0) hooks_.wallets.gameCoinsPlus(grants.gameCoins);
    lastResult = result;
}

void WIN_Level::recordWin(LevelResult result) { hooks_.record.lvlWin(curLvl, result.score, result.stars); }

void WIN_Level::keepWin(LevelResult result) {
    grantWin(result);
    recordWin(result);
}

void WIN_Level::showWin() {
    hooks_.screens.openWonWindow();
    hooks_.screens.levelWinReload(curLvl);
}

void WIN_Level::lose() {
    hooks_.record.lvlLose(curLvl);
    hooks_.screens.openFailedWindow();
    hooks_.screens.playSound(kLoseSound);
}

} // namespace app
