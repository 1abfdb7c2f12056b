#pragma once

// The frame of every popup window: panel, header ribbon and title, the screen name it sets
// when it has opened, the slide in over the shared dark backdrop and out again, and the balance
// bar of money screens.
//
// A window that hands over to another closes with the next window's screen name, isDarkness
// false and an `after` that opens the next window: the backdrop then stays dark from one to the
// other. While a window slides, the stage refuses touches and the back key is refused (through
// the routing's slide lock, which counts, so overlapping slides cannot end each other's hold).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace gui {

class GUI_Image;
class GUI_Text;
class GuiKit;

class GUI_Window : public platform::Sprite {
public:
    static constexpr double kBackdropFadeSeconds = 0.5;
    // Texts keep this far from the window's sides (its 10-unit border and the air beside it): a box
    // reaching closer, such as a heading or the title across the whole width, is narrowed to the
    // text area, so a long text shrinks there instead of running into the border or the ribbon's ends.
    static constexpr int kTextInset = 40;

    // `place` "up" rests above the screen, "down" below it.
    GUI_Window(GuiKit& gui, int width, int height, const std::string& name, const std::string& place,
               std::string screen);

    void open(bool isDarkness = true, std::function<void()> after = nullptr);
    void close(const std::string& nextScreen = "map", bool isDarkness = true, std::function<void()> after = nullptr);

    // Inner panel at layer 2, 880 wide at (10, y).
    void addCanvas(int y, int height, int r = 0, bool isBevel = true);
    // Sun rays at layer 3, behind the content.
    void addSun(float x, float y, float width, float height, float centerX, float centerY, float scale = 1.0f);
    std::shared_ptr<GUI_Image> addImg(float x, float y, const std::string& texture, float scale = 1.0f,
                                      float rotation = 0.0f, bool isFlip = false);
    std::shared_ptr<GUI_Text> addText(int x, int y, float width, float height, const std::string& text, int size = 50,
                                      bool isTitle = false, std::uint32_t color = 0x824701);

    const std::string& screen() const { return screen_; }
    float visibleY() const { return visibleY_; }
    float hiddenY() const { return hiddenY_; }
    const std::shared_ptr<GUI_Text>& title() const { return title_; }

    // A text box narrowed to the text area between kTextInset and `right` - kTextInset (a box
    // already inside is kept), for panels `right` wide.
    static std::shared_ptr<GUI_Text> insetText(int x, int y, float width, float height, const std::string& text,
                                               int size, std::uint32_t color, bool isTitle, float right);

private:

    GuiKit& gui_;
    std::string screen_;
    int width_;
    int height_;
    float visibleY_;
    float hiddenY_;
    std::shared_ptr<platform::Sprite> canvasSlot_;
    std::shared_ptr<platform::Sprite> sunSlot_;
    std::shared_ptr<GUI_Text> title_;
};

} // namespace gui
