/*
 * Builds the screen from two children, a panel and a text laid over it, and puts one touch handler
 * on the screen itself. The handler owns the page address and the callback, so a finished touch
 * needs nothing from the caller but what was passed at construction.
 */
#include "internetServices/UpdateScreen.h"

#include "gui/TextLook.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/display/Touch.h"

namespace internetServices {

std::shared_ptr<UpdateScreen> UpdateScreen::create(float width, float height, const std::string& text,
                                                   std::string storePage,
                                                   std::function<void(const std::string& page)> openStorePage) {
    auto screen = std::make_shared<UpdateScreen>(width, height, text, std::move(storePage), std::move(openStorePage));
    return screen;
}

UpdateScreen::UpdateScreen(float width, float height, const std::string& text, std::string storePage,
                           std::function<void(const std::string& page)> openStorePage)
    : panel_(std::make_shared<platform::Quad>(width, height, kBackground)),
      message_(std::make_shared<platform::TextField>(width * 0.8f, height * 0.5f, text, kFont, kTextSize, 0xFFFFFF)) {
    // The offsets centre the text box: at height 1920 it is 960 tall and spans 480 to 1440.
    message_->setX(width * 0.1f);
    message_->setY(height * 0.25f);
    message_->setWordWrap(true);
    message_->setAutoScale(true);
    message_->setTouchable(false); // the panel under it is the button
    gui::TextLook::outline(*message_);
    // Added first so that the message draws over it.
    addChild(panel_);
    addChild(message_);
    // A tap anywhere: the touch ends on the screen it began on.
    addTouchHandler([storePage = std::move(storePage), open = std::move(openStorePage)](platform::TouchEvent& event) {
        // Other phases are ignored, and an empty callback makes the tap do nothing. The screen
        // stays up afterwards, so a later tap calls it again.
        if (event.phase() == platform::TouchPhase::Ended && open) open(storePage);
    });
}

} // namespace internetServices
