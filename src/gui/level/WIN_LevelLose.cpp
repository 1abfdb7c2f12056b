/*
 * Runs the window that ends a failed play and sends the player on: back to the board with extra
 * moves, into a replay, to the map, or to the gold or energy window. `open` creates the window and
 * the container for the offer rows before anything is drawn into them. A watched ad and a purchase
 * both end in `backToBoard`, which sets the moves from the window's close callback. `restart` also
 * serves other windows, so it looks at the current screen before it touches its own.
 */
#include "gui/level/WIN_LevelLose.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/level/LevelWindowParts.h"
#include "gui/meta/CountText.h"
#include "gui/meta/MetaContext.h"

namespace gui {

WIN_LevelLose::WIN_LevelLose(GuiKit& gui, const records::Configurator& balance, FailedSeams& seams)
    : gui_(gui), balance_(balance), seams_(seams) {}

void WIN_LevelLose::open() {
    const KitServices& kit = gui_.kit;
    lvlWindow_ = std::make_shared<GUI_Window>(gui_, 900, 1600, kit.text("LEVEL_LOSEHEADER"), "up", kScreen);
    // The picture stands in the middle, between the ribbon and the inner panel below it.
    lvlWindow_->addImg(270, 95, "lose_decor_1")->setName("lose_decor_1");
    lvlWindow_->addCanvas(330, 480);
    // Both lines stay one line in every language: a longer translation shrinks to its box rather
    // than leaving its last words alone on a second line.
    lvlWindow_->addText(levelparts::kLineX, 350, levelparts::kLineWidth, 80, kit.text("LEVEL_LOSECALL"), 50, true)
        ->setWordWrap(false);
    addProgress();
    lvlWindow_->addText(levelparts::kLineX, 790, levelparts::kLineWidth, 70,
                        kit.text(stuck() ? "NO_MOVES" : "LEVEL_LOSEBUYSTEPS"), 55, true)
        ->setWordWrap(false);
    // The rows get a container of their own, so `addOffers` can rebuild them without disturbing
    // the rest of the window.
    offers_ = std::make_shared<platform::Sprite>();
    lvlWindow_->addChild(offers_);
    addOffers();
    lvlWindow_->addChild(levelparts::bigButton(kit, 1440.0f, "button_yellow_m", kit.text("LEVEL_RETRY"),
                                               [this] { restart(); }));
    kit.native.setCloseOperation(kScreen, [this] { close(); });
    lvlWindow_->open();
}

void WIN_LevelLose::addProgress() {
    // Indexed by the colour number itself, which starts at 1, so entry 0 is not filled.
    core::CollectedByColor collected{};
    for (int color = 1; color <= core::COLOR_COUNT; ++color) collected[std::size_t(color)] = seams_.collected(color);
    const std::vector<level::Task> tasks = seams_.tasks();
    for (const level::TaskTile& tile : level::taskTiles(tasks, collected))
        levelparts::addTaskTile(gui_.kit, *lvlWindow_, tile, 460.0f,
                                std::to_string(tile.collected) + "/" + std::to_string(tile.required),
                                level::progressColor(tile.collected, tile.required));
}

bool WIN_LevelLose::stuck() const { return seams_.boardStuck(); }

void WIN_LevelLose::addOffers() {
    // Before the first `open` there is no container. Later calls empty it first, so rows are
    // replaced and not stacked, and a stuck board ends up with none.
    if (!offers_) return;
    offers_->removeChildren(true);
    if (stuck()) return;
    float y = kFirstRowY;
    bool adShown = false;
    // A watched ad grants one move.
    if (auto row = seams_.newAdOffer(kRowX, y, [this] { backToBoard(1); })) {
        offers_->addChild(std::move(row));
        adShown = true;
        y += kRowStep;
    }
    const std::vector<ExchangeRow> rows = exchangeRows(balance_, "prem_step");
    // `y` carries on from the ad row: the first gold row stands at 880 without an ad and at 880 +
    // 175 = 1055 with one.
    for (std::size_t i = level::firstPremRow(adShown); i < rows.size(); ++i, y += kRowStep) {
        offers_->addChild(std::make_shared<GUI_Exchanger>(
            gui_.kit, kRowX, y, "resource_premCoins", std::to_string(rows[i].give), "steps",
            std::to_string(rows[i].get),
            [this](const ExchangeTap& tap) {
                // The amounts are read back from the tapped row, as `rows` is gone by then; if
                // either cannot be read, the tap does nothing.
                const auto price = readCount(tap.giveCount);
                const auto moves = readCount(tap.getCount);
                if (price && moves) buyMoves(*price, *moves, tap.point);
            },
            rows[i].extra));
    }
}

void WIN_LevelLose::buyMoves(int price, int moves, const platform::Point& from) {
    if (!lvlWindow_) return;
    // A balance equal to the price is enough.
    if (seams_.gold() < price) {
        // The gold window is handed the means to close this one, along with what should follow;
        // offline there is only a message and this window stays up.
        if (seams_.isOnline())
            seams_.openGoldWindow([this](std::function<void()> then) { lvlWindow_->close("prem", false, then); });
        else
            seams_.toast("GOLD_ERROR");
        return;
    }
    seams_.showReward(from, moves);
    seams_.goldMinus(price);
    backToBoard(moves);
}

void WIN_LevelLose::backToBoard(int moves) {
    lvlWindow_->close("level", true, [this, moves] { seams_.setMoves(moves); });
}

void WIN_LevelLose::restart() {
    const std::string& screen = gui_.kit.native.curScreen;
    // Opening is passed as the step after the teardown, so the new board does not start over the
    // old one.
    auto replay = [this] { seams_.closeLevel([this] { seams_.openLevel(); }); };
    // Tested first: a replay from the won window closes that window, not `lvlWindow_`, and returns
    // before the energy check.
    if (screen == "winWin") {
        seams_.closeWonWindow(replay);
        return;
    }
    if (level::retryRoute(screen, seams_.energyEmpty()) == level::RetryRoute::EnergyWindow) {
        lvlWindow_->close("energy", false, [this] { seams_.openEnergyWindow(); });
        return;
    }
    // Called back by the energy window, the failed window has already gone.
    if (!lvlWindow_ || screen != kScreen) {
        // `lvlWindow_` is not reset on closing, so after the first `open` it is the screen name
        // that tells whether this window is still up.
        replay();
        return;
    }
    lvlWindow_->close("level", true, replay);
}

void WIN_LevelLose::close() {
    if (!lvlWindow_) return;
    lvlWindow_->close("map", true, [this] { seams_.closeLevel(nullptr); });
}

} // namespace gui
