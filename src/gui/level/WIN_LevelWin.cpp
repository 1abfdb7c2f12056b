/*
 * Shows the result of a won play and handles the ways on: a replay, the next level's start window,
 * or the map. `open` builds everything anew, while the share tick's state carries over from one
 * opening to the next. Leaving by `close` or `nextHandler` first shares the result if the tick is
 * on; the replay goes through `closeForRetry` and skips that.
 */
#include "gui/level/WIN_LevelWin.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/TextLook.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/level/LevelWindowParts.h"
#include "gui/level/LevelWindowRules.h"

namespace gui {

namespace {
constexpr std::uint32_t kRewardBrown = 0x984702;
}

WIN_LevelWin::WIN_LevelWin(GuiKit& gui, WonSeams& seams) : gui_(gui), seams_(seams) {}

void WIN_LevelWin::open() {
    const KitServices& kit = gui_.kit;
    const int curLvl = seams_.curLvl();
    const int stars = seams_.stars();
    lvlWindow_ = std::make_shared<GUI_Window>(gui_, 900, 1600, kit.text("LEVEL_COMPLETE"), "up", kScreen);
    lvlWindow_->addSun(0, 0, 900, 700, 450, 300);
    levelparts::addStars(kit, *lvlWindow_, 200.0f, stars);
    lvlWindow_->addCanvas(360, 520);
    auto score = lvlWindow_->addText(0, 400, 900, 140, std::to_string(seams_.score()), 110, true,
                                     0xFFFFFF);
    TextLook::outline(*score); // white on the window's yellow
    addRewards(curLvl, stars);
    // Under the rewards, on the panel: the friends' strip takes the band below it.
    lvlWindow_->addImg(351, 712, "win_decor_1", 0.55f);
    // RETRY does not close the window itself; the restart behind the seam is expected to come back
    // through `closeForRetry`.
    lvlWindow_->addChild(levelparts::bigButton(kit, 1250.0f, "button_yellow_m", kit.text("LEVEL_RETRY"),
                                               [this] { seams_.restart(); }, 60.0f));
    lvlWindow_->addChild(levelparts::bigButton(kit, 1250.0f, "button_green_m", kit.text("LEVEL_NEXT"),
                                               [this] { nextHandler(); }, 470.0f));
    lvlWindow_->addText(260, 1440, 600, 70, kit.text("LEVEL_SHARE"), 40);
    // The old button belongs to the previous window; dropping it keeps `showTick` from trying to
    // remove it.
    tickButton_.reset();
    showTick();
    kit.native.setCloseOperation(kScreen, [this] { close(); });
    lvlWindow_->open(true, [this] { seams_.showFriends(); });
}

void WIN_LevelWin::addRewards(int curLvl, int stars) {
    // The stored stars go first and this play's second; both are plain ints, so a swap would still
    // compile.
    const level::WinRewards rewards = level::winRewards(seams_.storedStars(curLvl), stars);
    keysText_ = std::to_string(rewards.keys);
    coinsText_ = std::to_string(rewards.coins);
    lvlWindow_->addImg(180, 600, "resource_key");
    lvlWindow_->addText(290, 610, 160, 90, keysText_, 70, true, kRewardBrown);
    lvlWindow_->addImg(480, 600, "resource_gameCoins");
    lvlWindow_->addText(590, 610, 220, 90, coinsText_, 70, true, kRewardBrown);
}

void WIN_LevelWin::showTick() {
    // The picture is chosen when the face is made, so a changed tick means a new button in place
    // of the old one.
    if (tickButton_) tickButton_->removeFromParent(true);
    auto face = std::make_shared<GUI_Image>(gui_.kit, 0.0f, 0.0f, isShare ? "tick_true" : "tick_false");
    tickButton_ = std::make_shared<GUI_Button>(160.0f, 1425.0f, face, [this] { toggleShare(); });
    lvlWindow_->addChild(tickButton_);
}

void WIN_LevelWin::toggleShare() {
    isShare = !isShare;
    showTick();
}

void WIN_LevelWin::closeForRetry(std::function<void()> after) {
    // Without a window `after` still runs, so the replay is not lost.
    if (lvlWindow_) lvlWindow_->close("level", true, std::move(after));
    else if (after) after();
}

void WIN_LevelWin::share() {
    if (isShare) seams_.publishPost(seams_.curLvl(), seams_.stars());
}

void WIN_LevelWin::close() {
    if (!lvlWindow_) return;
    share();
    lvlWindow_->close("map", true, [this] { seams_.closeLevel(nullptr); });
}

void WIN_LevelWin::nextHandler() {
    if (!lvlWindow_) return;
    const int curLvl = seams_.curLvl();
    // `close` shares by itself, so this branch returns before the `share` below; otherwise the
    // result would be posted twice.
    if (level::nextGoesToMap(curLvl)) {
        close();
        return;
    }
    // Has to come before `advanceLevel`: `share` asks for the current level again and would
    // otherwise post the next one's number.
    share();
    seams_.advanceLevel();
    // The backdrop stays dark into the start window; the finished board stays behind it.
    lvlWindow_->close("preWin", false, [this] { seams_.openStartWindow(kScreen); });
}

} // namespace gui
