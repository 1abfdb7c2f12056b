/*
 * Slides popup windows in and out over one backdrop shared by the whole kit. Opening puts the
 * backdrop and then the window on the main stage and moves the window to its resting height;
 * closing moves it back and takes both off. What depends on a finished slide, such as the new
 * screen name and the caller's `after`, runs in the move's callback. Panels and rays go into slots
 * behind the header, other content on top of it.
 */
#include "gui/GUI_Window.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/TextLook.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "platform/animation/Juggler.h"

#include <algorithm>

namespace gui {

using platform::TweenProperty;

GUI_Window::GUI_Window(GuiKit& gui, int width, int height, const std::string& name, const std::string& place,
                       std::string screen)
    : gui_(gui), screen_(std::move(screen)), width_(width), height_(height) {
    const KitServices& kit = gui_.kit;
    // The casts keep the resting place on whole units: a height of 1600 on a 1920 screen rests at
    // 160. It hides at 1920 for "down" and at -1600 for every other `place`.
    visibleY_ = static_cast<float>(static_cast<int>((kit.realHeight - static_cast<float>(height)) / 2));
    hiddenY_ = place == "down" ? kit.realHeight : -static_cast<float>(height);
    setName(screen_);

    addChild(std::make_shared<GUI_Quad>(0, 0, width, height, 30, 10, 0xFFBB00, 0xFFF282, true, false));
    // The empty slots fix the layers now: panels and rays added later still land behind the ribbon
    // and the title.
    canvasSlot_ = std::make_shared<platform::Sprite>();
    addChild(canvasSlot_);
    sunSlot_ = std::make_shared<platform::Sprite>();
    addChild(sunSlot_);
    addChild(std::make_shared<GUI_Image>(kit, -55.0f, -50.0f, "background_header_1"));
    title_ = insetText(0, -30, 900.0f, 70.0f, name, 69, 0xFFFFFF, true, 900.0f);
    TextLook::outline(*title_, TextLook::kOnRed); // white on the red ribbon
    addChild(title_);

    setPosition(static_cast<float>(static_cast<int>((kit.realWidth - static_cast<float>(width)) / 2)), hiddenY_);
    gui_.windows.darkBackground(); // made with the first window
}

void GUI_Window::open(bool isDarkness, std::function<void()> after) {
    KitServices& kit = gui_.kit;
    LockHold slide = kit.native.locks().holdSlide();
    if (isDarkness) {
        const auto& backdrop = gui_.windows.darkBackground();
        // Added before the window, so it lies beneath it. A backdrop already on the main stage
        // keeps its place.
        if (backdrop->parent() != &kit.mainStage) kit.mainStage.addChild(backdrop);
        // A fade still running from an earlier close would pull the alpha the other way.
        kit.juggler.removeTweens(backdrop.get());
        kit.juggler.tween(backdrop, kBackdropFadeSeconds, {.to = {{TweenProperty::Alpha, WindowShared::kBackdropAlpha}}});
    }
    kit.mainStage.addChild(shared_from_this());
    auto self = std::static_pointer_cast<GUI_Window>(shared_from_this());
    gui_.animations.move(self, x(), visibleY_, "open",
                         [self, after = std::move(after)] {
                             GuiKit& g = self->gui_;
                             // Set before the hook and `after`, so both already see the new screen
                             // name.
                             g.kit.native.curScreen = self->screen_;
                             if (g.windows.onWindowOpened) g.windows.onWindowOpened();
                             if (WindowShared::isMoneyScreen(self->screen_)) g.windows.showBalance();
                             if (after) after();
                         },
                         slide);
}

void GUI_Window::close(const std::string& nextScreen, bool isDarkness, std::function<void()> after) {
    KitServices& kit = gui_.kit;
    LockHold slide = kit.native.locks().holdSlide();
    // Runs before the slide starts, while `curScreen` has not yet become `nextScreen`.
    if (gui_.windows.onWindowClosing) gui_.windows.onWindowClosing();
    gui_.windows.hideBalance();

    const auto& backdrop = gui_.windows.darkBackground();
    if (isDarkness) {
        kit.juggler.removeTweens(backdrop.get());
        // A backdrop at alpha 0 has nothing to fade, and the other branch would make it flash dark
        // first.
        if (backdrop->alpha() == 0.0f && backdrop->parent()) {
            backdrop->removeFromParent();
        } else {
            backdrop->setAlpha(WindowShared::kBackdropAlpha);
            kit.juggler.tween(backdrop, kBackdropFadeSeconds, {.to = {{TweenProperty::Alpha, 0.0}}});
        }
    }
    // The callback's own reference keeps the window alive after the stage has let go of it.
    auto self = std::static_pointer_cast<GUI_Window>(shared_from_this());
    gui_.animations.move(self, x(), hiddenY_, "close",
                         [self, nextScreen, after = std::move(after)] {
                             GuiKit& g = self->gui_;
                             self->removeFromParent();
                             // Has to come before `after`: a next window opened there puts the
                             // backdrop back, and with isDarkness false it still has its full
                             // alpha, so the screen stays dark.
                             g.windows.darkBackground()->removeFromParent();
                             g.kit.native.curScreen = nextScreen;
                             if (after) after();
                         },
                         slide);
}

void GUI_Window::addCanvas(int y, int height, int r, bool isBevel) {
    canvasSlot_->addChild(std::make_shared<GUI_Quad>(10, y, 880, height, r, 0, 0xFFD731, 0xFDF18D, false, isBevel));
}

void GUI_Window::addSun(float x, float y, float width, float height, float centerX, float centerY, float scale) {
    sunSlot_->addChild(gui_.utilities.createSun(x, y, width, height, centerX, centerY, scale));
}

std::shared_ptr<GUI_Image> GUI_Window::addImg(float x, float y, const std::string& texture, float scale,
                                              float rotation, bool isFlip) {
    auto image = std::make_shared<GUI_Image>(gui_.kit, x, y, texture, scale, rotation, isFlip);
    addChild(image);
    return image;
}

std::shared_ptr<GUI_Text> GUI_Window::addText(int x, int y, float width, float height, const std::string& text,
                                              int size, bool isTitle, std::uint32_t color) {
    auto label = insetText(x, y, width, height, text, size, color, isTitle, static_cast<float>(width_));
    addChild(label);
    return label;
}

// With `right` 900, a box at x 0 and 900 wide becomes 820 wide from x 40, while one at x 50 and
// 800 wide ends at 850 and is kept.
std::shared_ptr<GUI_Text> GUI_Window::insetText(int x, int y, float width, float height, const std::string& text,
                                                int size, std::uint32_t color, bool isTitle, float right) {
    const int left = std::max(x, kTextInset);
    const float end = std::min(static_cast<float>(x) + width, right - static_cast<float>(kTextInset));
    // A box with no part inside the text area is made as given, since narrowing it would leave a
    // zero or negative width.
    if (end <= static_cast<float>(left)) return std::make_shared<GUI_Text>(x, y, width, height, text, size, color, isTitle);
    return std::make_shared<GUI_Text>(left, y, end - static_cast<float>(left), height, text, size, color, isTitle);
}

} // namespace gui
