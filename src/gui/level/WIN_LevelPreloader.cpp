/*
 * Builds the start window of a level and leads from it into play or back to the map. `open` notes
 * where it was called from, reads the level through the seams and fills the window from top to
 * bottom; the helper choice and the tutorial flag stay in public members after the window has
 * closed. `play` closes the window, leaves the map or tears down the finished level, fades the
 * screen to blue and only then opens the level. The looks of the slots and the tick are derived
 * from the chosen index and the flag, which taps change.
 */
#include "gui/level/WIN_LevelPreloader.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/level/LevelWindowParts.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Quad.h"

namespace gui {

namespace {
// Everything down to the helpers stands above the friends' strip (GCloud::kStartWindowY), the
// tutorial tick and PLAY below it.
constexpr float kCanvasY = 290.0f;
// The panel spans 290 to 1005, which has to hold the helper slots at their chosen size.
constexpr float kCanvasHeight = 715.0f;
constexpr float kRequiredY = 310.0f;
constexpr float kTasksY = 390.0f;
constexpr float kHelpersHeadingY = 620.0f;
constexpr float kHelpersY = 730.0f;
constexpr float kTickY = 1265.0f;
// On a tutorial level PLAY moves down by 85 units to leave room for the tick row.
constexpr float kTutorialPlayY = 1385.0f;
constexpr float kPlayY = 1300.0f;
constexpr float kSlotHalf = 87.5f; // the slot pictures are 175-unit rounded squares
constexpr float kBadgeScale = 0.4f;
constexpr float kBadgeInset = 6.0f;
constexpr float kUnchosenAlpha = 0.6f;
// The slot centre is at 730 + 87.5 = 817.5. Scaled by 1.35 the half side is about 118, so a chosen
// slot spans roughly 699 to 936, clear of the heading box that ends at 690 and of the panel's
// lower edge.
constexpr float kChosenScale = 1.35f;
constexpr double kSlotTweenSeconds = 0.1; // a new choice tweens the slots to their looks
constexpr float kSlotTapSlop = 10.0f;     // a slot takes a touch that moves less than this
constexpr std::uint32_t kOpeningBlue = 0x4D86B6;
constexpr double kOpeningSeconds = 0.5;
} // namespace

WIN_LevelPreloader::WIN_LevelPreloader(GuiKit& gui, PreloaderSeams& seams) : gui_(gui), seams_(seams) {}

void WIN_LevelPreloader::open(const std::string& fromWindow) {
    // Kept for later: `play` and `close` both read it to choose the way out.
    bubble = fromWindow;
    const int curLvl = seams_.curLvl();
    const KitServices& kit = gui_.kit;
    lvlWindow_ = std::make_shared<GUI_Window>(gui_, 900, 1600, kit.text("LEVEL") + " " + std::to_string(curLvl), "up",
                                              kScreen);
    const LevelSummary summary = seams_.summary(curLvl);
    addStars(curLvl);
    lvlWindow_->addCanvas(static_cast<int>(kCanvasY), static_cast<int>(kCanvasHeight));
    lvlWindow_->addText(levelparts::kLineX, static_cast<int>(kRequiredY), levelparts::kLineWidth, 70,
                        kit.text("LEVEL_REQUIRED"), 60, true);
    addTasks(summary.tasks);
    lvlWindow_->addText(levelparts::kLineX, static_cast<int>(kHelpersHeadingY), levelparts::kLineWidth, 70,
                        kit.text("LEVEL_HELPERS"), 60, true);
    addHelpers(summary.helpers);
    // On other levels the flag is cleared, because this object outlives each window and could
    // still hold true from an earlier level.
    const bool tutorial = seams_.isTutorialLevel(curLvl);
    if (tutorial) addTick(curLvl);
    else isTutorialShow = false;
    lvlWindow_->addChild(levelparts::bigButton(kit, tutorial ? kTutorialPlayY : kPlayY, "button_green_l", kit.text("LEVEL_PLAY"),
                                               [this] { play(); }));
    kit.native.setCloseOperation(kScreen, [this] { close(); });
    lvlWindow_->open(true, [this] { seams_.showFriends(); });
}

void WIN_LevelPreloader::addStars(int curLvl) {
    const int stored = seams_.storedStars(curLvl);
    levelparts::addStars(gui_.kit, *lvlWindow_, 160.0f, stored);
}

void WIN_LevelPreloader::addTasks(const std::vector<level::Task>& tasks) {
    for (const level::TaskTile& tile : level::taskTiles(tasks))
        levelparts::addTaskTile(gui_.kit, *lvlWindow_, tile, kTasksY, std::to_string(tile.required), 0x944500);
}

void WIN_LevelPreloader::addHelpers(const std::vector<std::string>& helpers) {
    // These members still refer to the previous window's sprites. Without the reset,
    // `chooseHelper` would count old slots and `showTick` would work on an old button.
    slots_.clear();
    tick_.reset();
    tickButton_.reset();
    const std::vector<float> xs = level::helperSlotsX(helpers.size());
    helperNum = level::preselectedHelper(helpers.size());
    // The loop runs over the positions but reads `helpers` at the same index, so there must not be
    // more positions than helpers.
    for (std::size_t i = 0; i < xs.size(); ++i) {
        auto face = helperSlot(helpers[i]);
        slots_.push_back(face);
        const int index = static_cast<int>(i);
        // The face is drawn around its own centre, hence the half slot added to the row's top.
        auto button = std::make_shared<GUI_Button>(xs[i], kHelpersY + kSlotHalf, face,
                                                   [this, index] { chooseHelper(index, kSlotTweenSeconds); });
        button->tapSlop = kSlotTapSlop;
        lvlWindow_->addChild(button);
    }
    // Zero seconds sets the looks at once, so the window opens with the choice already made. With
    // no helpers `helperNum` keeps what `preselectedHelper` returned.
    if (!slots_.empty()) chooseHelper(helperNum, 0);
}

std::shared_ptr<platform::Sprite> WIN_LevelPreloader::helperSlot(const std::string& helper) const {
    // The slot scales about its centre, so its square and pictures stand around (0, 0).
    auto face = std::make_shared<platform::Sprite>();
    auto square = [&](const char* name, const char* texture) {
        auto image = std::make_shared<GUI_Image>(gui_.kit, -kSlotHalf, -kSlotHalf, texture);
        image->setName(name);
        face->addChild(image);
        return image;
    };
    square("slot", "helper_slot");
    // `chooseHelper` finds the frame by this name and shows it, so the two strings must match.
    square("frame", "helper_slot_frame")->setVisible(false);
    auto picture = std::make_shared<GUI_Image>(gui_.kit, 0.0f, 0.0f, "helper_" + helper + "_little");
    picture->setPosition(-picture->width() / 2, -picture->height() / 2);
    picture->setName("helper");
    face->addChild(picture);
    // The power badge sits in the square's lower right corner.
    auto badge = std::make_shared<GUI_Image>(gui_.kit, 0.0f, 0.0f, "helper_" + helper + "_power", kBadgeScale);
    // The badge's own size is subtracted so that its far corner lies 6 units inside the square's,
    // at 87.5 - 6 = 81.5 on both axes.
    badge->setPosition(kSlotHalf - kBadgeInset - badge->width(), kSlotHalf - kBadgeInset - badge->height());
    badge->setName("power");
    face->addChild(badge);
    return face;
}

void WIN_LevelPreloader::chooseHelper(int index, double seconds) {
    // An index outside the slots leaves both the looks and `helperNum` as they were.
    if (index < 0 || index >= static_cast<int>(slots_.size())) return;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        const float alpha = chosen ? 1.0f : kUnchosenAlpha;
        const float scale = chosen ? kChosenScale : 1.0f;
        if (auto frame = slots_[i]->getChildByName("frame")) frame->setVisible(chosen);
        // A tween still running from an earlier tap would go on pulling the slot towards its old
        // look, so it is removed before the new look is set or tweened.
        gui_.kit.juggler.removeTweens(slots_[i].get());
        if (seconds <= 0) {
            slots_[i]->setAlpha(alpha);
            slots_[i]->setScale(scale);
            continue;
        }
        gui_.kit.juggler.tween(slots_[i], seconds,
                               {.to = {{platform::TweenProperty::Alpha, alpha},
                                       {platform::TweenProperty::ScaleX, scale},
                                       {platform::TweenProperty::ScaleY, scale}}});
    }
    helperNum = index;
}

void WIN_LevelPreloader::addTick(int curLvl) {
    std::vector<int> list = seams_.tutorialsNotShow();
    const level::TickState state = level::openTick(list, curLvl, seams_.maxLvl());
    // Written back only when `openTick` reports a change, which spares a save at other openings.
    if (state.listChanged) seams_.saveTutorialsNotShow(list);
    // Must be set before `showTick`, which picks the picture from it.
    isTutorialShow = state.on;
    lvlWindow_->addText(300, static_cast<int>(kTickY) + 10, 560, 70, gui_.kit.text("LEVEL_SHOW_TUTORIAL"), 45);
    showTick();
}

void WIN_LevelPreloader::showTick() {
    // The button is made anew with the other picture rather than swapping its texture.
    if (tickButton_) tickButton_->removeFromParent(true);
    tick_ = std::make_shared<GUI_Image>(gui_.kit, 0.0f, 0.0f, isTutorialShow ? "tick_true" : "tick_false");
    tickButton_ = std::make_shared<GUI_Button>(200.0f, kTickY, tick_, [this] { toggleTutorial(); });
    lvlWindow_->addChild(tickButton_);
}

void WIN_LevelPreloader::toggleTutorial() {
    const int curLvl = seams_.curLvl();
    // The list is read afresh from the record at each tap, changed for this level and saved, so no
    // copy here can go stale.
    std::vector<int> list = seams_.tutorialsNotShow();
    const level::TickState state = level::toggleTick(list, curLvl, isTutorialShow);
    isTutorialShow = state.on;
    seams_.saveTutorialsNotShow(list);
    showTick();
}

void WIN_LevelPreloader::play() {
    if (!lvlWindow_) return;
    // The screen turns blue before the level's spinner, so the map does not show through.
    auto opening = [this] {
        KitServices& kit = gui_.kit;
        auto blue = std::make_shared<platform::Quad>(kit.realWidth, kit.realHeight, kOpeningBlue);
        blue->setAlpha(0.0f);
        // Starts invisible on the main stage and reaches full blue in half a second. The
        // completion callback holds the quad, removes it and then opens the level.
        kit.mainStage.addChild(blue);
        kit.juggler.tween(blue, kOpeningSeconds,
                          {.to = {{platform::TweenProperty::Alpha, 1.0}}, .onComplete = [this, blue] {
                               blue->removeFromParent(true);
                               seams_.openLevel();
                           }});
    };
    // Read before closing and captured by value, so a later change of `bubble` cannot alter the
    // route.
    const bool fromWon = bubble == "winWin";
    lvlWindow_->close("level", true, [this, fromWon, opening] {
        if (fromWon) seams_.closeLevel(opening);
        else seams_.leaveMap(opening);
    });
}

void WIN_LevelPreloader::close() {
    if (!lvlWindow_) return;
    const bool fromWon = bubble == "winWin";
    lvlWindow_->close("map", true);
    // Only coming from the won window is there a finished level to tear down. This is called
    // straight after `close`, not from its callback.
    if (fromWon) seams_.closeLevel(nullptr);
}

} // namespace gui
