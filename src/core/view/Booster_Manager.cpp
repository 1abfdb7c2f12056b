/*
 * Connects the booster buttons, the arming state and the board input. A button tap steps the
 * arming state, whose change is shown on the buttons and then copied to the input. A later board
 * touch comes back through block_boosters, which plans the cells, spends a unit, disarms, draws
 * the effect and starts the move. The engine, input and other parts are held by reference, so they
 * must outlive the bar.
 */
#include "core/view/Booster_Manager.h"

#include "core/board/Colors.h"
#include "core/level/BoosterStock.h"
#include "core/move/MoveEngine.h"
#include "core/view/Animation.h"
#include "core/view/BoosterEffects.h"
#include "core/view/BoosterSeams.h"
#include "platform/display/Image.h"
#include "platform/display/Touch.h"

namespace core::view {

namespace {

constexpr float kSettingsSize = 112;
constexpr float kFirstBooster = 170; // left edge of the first booster button

} // namespace

Booster_Manager::Booster_Manager(const BoardContext& context, int level, BoosterBarParts parts)
    : context_(context), parts_(std::move(parts)) {
    auto widget = std::make_shared<platform::Image>(context.assets.texture("background_widget"));
    widget->setWidth(kSettingsSize + 40);
    widget->setHeight(HEIGHT * 0.7f);
    widget->setPosition(0, HEIGHT * 0.15f);
    addChild(widget);

    settingsButton = std::make_shared<platform::Sprite>();
    auto gear = std::make_shared<platform::Image>(context.assets.texture("button_settings"));
    gear->setPivot(gear->quadWidth() / 2, gear->quadHeight() / 2);
    if (gear->quadWidth() > 0) gear->setScale(kSettingsSize / gear->quadWidth());
    settingsButton->addChild(gear);
    // The gear's pivot is its centre, so this places the centre at x 76, and a gear 112 wide spans
    // 20 to 132.
    settingsButton->setPosition(20 + kSettingsSize / 2, HEIGHT / 2);
    settingsButton->addTouchHandler([this](platform::TouchEvent& event) {
        if (event.phase() == platform::TouchPhase::Ended) settingsHandler();
    });
    addChild(settingsButton);

    for (int slot = 0; slot < core::BOOSTER_SLOTS; ++slot) {
        auto button = std::make_shared<Booster_Item>(context, slot, core::boosterAvailable(slot, level),
                                                     parts_.seams.stock());
        // Left edges fall at 170, 350, 530 and so on; with buttons 136 wide, 44 stays free between
        // neighbours.
        button->setPosition(kFirstBooster + STEP * float(slot), 0);
        button->onTap = [this](Booster_Item& tapped) { onButton(tapped); };
        addChild(button);
        buttons[std::size_t(slot)] = button;
    }
    // A new bar starts with nothing armed, whatever the last level left.
    syncInput();
    parts_.input.piece_quad_intent = core::BoosterArming::DEFAULT_INSET;
    parts_.input.boosters = this;
}

void Booster_Manager::onButton(Booster_Item& button) {
    if (cleaned_ || !button.active) return;
    // The record is asked, not the number shown, which may be out of date.
    if (parts_.seams.stock().amount(button.num) <= 0) {
        button.showAmount();
        if (parts_.seams.canOpenWindow()) parts_.seams.openPurchase(button.num);
        return;
    }
    // Selection numbers start at 1 because 0 means no button in an arming change.
    set_booster_number(button.num + 1);
}

void Booster_Manager::set_booster_number(int n) {
    showChange(arming_.set_booster_number(n));
    syncInput();
}

void Booster_Manager::showChange(const core::ArmingChange& change) {
    // The stop is shown before the start, so a button named by both would end up lit. The numbers
    // are one above the slot: 2 means buttons[1]. The arming state has already moved on here, so
    // booster_state is the new aim.
    if (change.stopped != 0) {
        Booster_Item& stopped = *buttons[std::size_t(change.stopped - 1)];
        stopped.stop_animation();
        if (change.stopped == int(core::BoosterSlot::Rocket) + 1) stopped.rotate_rocket(0);
    }
    if (change.armed != 0) {
        Booster_Item& armed = *buttons[std::size_t(change.armed - 1)];
        if (change.armed == int(core::BoosterSlot::Rocket) + 1) armed.rotate_rocket(arming_.booster_state);
        armed.animation();
    }
}

void Booster_Manager::syncInput() {
    // The input holds its own copies, so each change of the arming state has to be followed by
    // this call.
    parts_.input.booster_activator = arming_.booster_activator;
    parts_.input.piece_quad_intent = arming_.piece_quad_intent;
}

void Booster_Manager::block_boosters(int r, int c) {
    if (cleaned_ || !arming_.armed() || !parts_.engine.touchOn()) return;
    const core::BoosterSlot slot = arming_.slot();
    Booster_Item& button = *buttons[std::size_t(slot)];
    const core::BoardModel& board = parts_.engine.board();
    // The plan, kind and aim are taken while the booster is still armed, since used() below
    // changes the state they come from. The piece's colour is likewise read before the move takes
    // the cells.
    const core::BoosterPlan plan = core::boosterCells(board, slot, {r, c}, arming_.aim());
    const std::string kind(arming_.current_booster);
    const int aim = arming_.booster_state;
    row = r;
    col = c;
    const core::ColorId color = board.pieces(r, c).itemColor();
    pieces_color = std::string(board.pieces(r, c).itemColorName());
    // The unit is taken off the stored stock first; a record that has none left (changed
    // elsewhere since the bar was built) disarms the booster instead.
    if (!button.changeAmount(-1)) {
        showChange(arming_.used());
        syncInput();
        return;
    }
    destroy_way = plan.destroy_way;
    // The move starts last, once the animation knows the kind and colour and the input has left
    // booster mode. The effect gets a view of the member destroy_way, not of the local plan, so
    // the cells stay in memory after this call.
    parts_.animation.setBoosterEffect(kind, color);
    showChange(arming_.used());
    syncInput();
    parts_.effects.boosters_animation(kind, r, c, destroy_way, aim);
    parts_.engine.boosterMove(plan);
}

void Booster_Manager::addAmount(int slot, int) {
    if (cleaned_ || slot < 0 || slot >= core::BOOSTER_SLOTS) return;
    if (parts_.seams.purchaseWindowForemost()) buttons[std::size_t(slot)]->showAmount();
}

void Booster_Manager::settingsHandler() {
    if (cleaned_ || !parts_.seams.canOpenWindow()) return;
    // The board's animations freeze while the settings window is up; timers of the move go on.
    if (parts_.pauseBoard) parts_.pauseBoard();
    // The window may close after the bar is gone, so the weak pointer is tested before any member
    // is read. The bar must be owned by a shared_ptr: otherwise the pointer is empty and closing
    // the window would not resume the board.
    const bool opened = parts_.seams.openSettings([this, alive = std::weak_ptr<platform::DisplayObject>(weak_from_this())] {
        if (alive.lock() && !cleaned_ && parts_.resumeBoard) parts_.resumeBoard();
    });
    if (!opened && parts_.resumeBoard) parts_.resumeBoard();
}

void Booster_Manager::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    // The registration is withdrawn only if it is still this bar's, so a newer bar that has
    // registered itself keeps its place.
    if (parts_.input.boosters == this) parts_.input.boosters = nullptr;
    parts_.input.booster_activator = false;
    for (auto& button : buttons)
        if (button) button->clean();
    settingsButton->removeTouchHandlers();
    removeChildren(true);
    removeFromParent();
}

} // namespace core::view
