#include "app/level/WIN_Level.h"

#include "app/level/StarGrants.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Log.h"

namespace app {

namespace {

void run(const std::function<void()>& hook) {
    if (hook) hook();
}

void run(const std::function<void(int)>& hook, int n) {
    if (hook && n != 0) hook(n);
}

// Shown when the level file cannot be played; the reason goes to the log.
constexpr const char* kRefusedLevelText = "THIS LEVEL CANNOT BE OPENED";
// The screen under a level that could not be opened.
constexpr const char* kMapScreen = "map";

} // namespace

const std::vector<int> WIN_Level::tutorialsArr = {1, 6, 15, 17, 31, 32};

WIN_Level::WIN_Level(gui::GuiKit& gui, platform::Sprite& levelStage, LevelHooks hooks)
    : gui_(gui), levelStage_(levelStage), hooks_(std::move(hooks)) {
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
    run(hooks_.loading);
    auto loaded = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) onLoaded();
    };
    if (hooks_.loadLevel) hooks_.loadLevel(curLvl, std::move(loaded));
    else loaded();
}

void WIN_Level::onLoaded() {
    opening_ = false;
    run(hooks_.unloading);
    const unsigned stored = hooks_.storedStars ? unsigned(std::max(0, hooks_.storedStars(curLvl))) : 0u;
    core::view::LevelScreen built =
        hooks_.buildLevel ? hooks_.buildLevel(levelStage_, curLvl, stored)
                          : core::view::LevelScreen{nullptr, "no level builder"};
    if (!built.level) {
        // The player stays on the map, where the tap was; nothing is spent. The start window
        // handed the screen name on to the level, so it is given back before the toast takes it.
        gui_.kit.log.warn("level " + std::to_string(curLvl) + ": " + built.error);
        gui_.kit.native.curScreen = kMapScreen;
        gui_.messages.show(kRefusedLevelText);
        run(hooks_.levelRefused);
        return;
    }
    level = std::move(built.level);
    gui_.kit.native.curScreen = kScreen;
    run(hooks_.initHelper);
    wireLevel();
    levelStage_.setVisible(true);
    levelStage_.setAlpha(0);
    gui_.kit.juggler.tween(levelStage_.shared_from_this(), kFadeInSeconds,
                           {.to = {{platform::TweenProperty::Alpha, 1.0}}});
    // Energy goes only once the level stands: a load that never completes costs nothing.
    if (!(hooks_.energyUnlimited && hooks_.energyUnlimited())) run(hooks_.energyMinus, 1);
}

void WIN_Level::wireLevel() {
    level->onWinQuestion = [this](int bonus) { askWinQuestion(bonus); };
    level->onLevelEnded = [this](core::LevelOutcome outcome, bool newStars) { onLevelEnded(outcome, newStars); };
}

void WIN_Level::askWinQuestion(int bonus) {
    const gui::Kit& kit = gui_.kit;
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
    if (outcome == core::LevelOutcome::Lost) {
        lose();
        return;
    }
    if (newStars && hooks_.showRewards) hooks_.showRewards();
    else win();
}

LevelResult WIN_Level::resultOfLevel() const {
    if (!level) return {};
    const core::Stats& stats = level->engine().stats();
    return {int(stats.stars_per_level), std::int64_t(stats.scores_per_level)};
}

void WIN_Level::close(std::function<void()> after) {
    if (closing_ || !level) return;
    closing_ = true;
    gui_.animations.getDark(true, [this, after = std::move(after), alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return;
        closing_ = false;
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
        run(hooks_.openMap);
        run(hooks_.remakeMapDecorations);
    });
}

void WIN_Level::closeOrNotToClose() {
    const gui::Kit& kit = gui_.kit;
    gui_.messages.showQuestion(
        kit.text("EXITLEVEL_QUESTION"), [this] { close(); }, [] {}, kit.text("YES"), kit.text("NO"));
}

void WIN_Level::win() { win(resultOfLevel()); }

void WIN_Level::win(LevelResult result) {
    const int stored = hooks_.storedStars ? hooks_.storedStars(curLvl) : 0;
    const StarGrants grants = starGrants(stored, result.stars);
    run(hooks_.keysPlus, grants.keys);
    run(hooks_.gameCoinsPlus, grants.gameCoins);
    // The unit taken at open comes back: a won level costs no energy.
    if (hooks_.energyPlus) hooks_.energyPlus(1);
    lastResult = result;
    // The window opens before the result is stored, so it still sees the old stars.
    run(hooks_.openWonWindow);
    if (hooks_.lvlWin) hooks_.lvlWin(curLvl, result.score, result.stars);
    if (hooks_.levelWinReload) hooks_.levelWinReload(curLvl);
}

void WIN_Level::lose() {
    if (hooks_.lvlLose) hooks_.lvlLose(curLvl);
    run(hooks_.openFailedWindow);
    if (hooks_.playSound) hooks_.playSound(kLoseSound);
}

} // namespace app
