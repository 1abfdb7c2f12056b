#pragma once

// A screen that shows the UI kit at work, for looking at and for screenshots: texts in both
// languages, buttons, an exchange row, a progress bar, a window that slides in over the
// backdrop, a toast, a question and the credits panel. Its screen name is "kit".

#include <memory>
#include <string>

#include "gui/GUI_Window.h"

namespace platform {
class Sprite;
} // namespace platform

namespace gui {

class GUI_Button;
class GuiKit;

class KitDemo {
public:
    static constexpr const char* kScreen = "kit";

    // Builds the screen into `root` (a child of the kit's mainStage, or mainStage itself) and
    // makes it the foremost screen.
    KitDemo(GuiKit& gui, platform::Sprite& root);
    ~KitDemo();
    KitDemo(const KitDemo&) = delete;
    KitDemo& operator=(const KitDemo&) = delete;

    // What the demo's buttons do, callable directly by scripts and tests.
    void openWindow();
    void showToast();
    void askQuestion();
    void showCredits();

    const std::shared_ptr<GUI_Window>& window() const { return window_; }
    // The answer the last question got ("yes", "no" or "").
    const std::string& lastAnswer() const { return lastAnswer_; }

    // Centres of the buttons in layout units, for scripted taps.
    static constexpr float kButtonX = 540.0f;
    static constexpr float kWindowButtonY = 735.0f;
    static constexpr float kToastButtonY = 905.0f;
    static constexpr float kQuestionButtonY = 1065.0f;
    static constexpr float kCreditsButtonY = 1225.0f;

private:
    void buildTitle();
    void buildBilingualPanel();
    void buildButtons();
    void buildKitSamples();
    void buildWindow();
    std::shared_ptr<GUI_Button> captionButton(float centerY, const char* face, const std::string& caption,
                                             void (KitDemo::*action)());

    GuiKit& gui_;
    platform::Sprite& root_;
    std::shared_ptr<platform::Sprite> screen_;
    std::shared_ptr<GUI_Window> window_;
    std::string lastAnswer_;
};

} // namespace gui
