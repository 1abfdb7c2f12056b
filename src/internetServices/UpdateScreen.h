#pragma once

// The update screen of the version gate: a full-screen panel in the game's blue with the
// OLD_VERSION text, the whole of it one button that opens the store page. Opening the page in a
// web view is the caller's (the platform has no web view yet), through `openStorePage`.
// The game root adds the screen on top of everything.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class Quad;
class TextField;
} // namespace platform

namespace internetServices {

class UpdateScreen : public platform::Sprite {
public:
    static constexpr std::uint32_t kBackground = 0x0082DD;
    static constexpr float kTextSize = 75;
    static constexpr const char* kFont = "WiGuru_2";

    // `width` and `height` are the layout space's (the virtual width by 1920).
    static std::shared_ptr<UpdateScreen> create(float width, float height, const std::string& text,
                                                std::string storePage,
                                                std::function<void(const std::string& page)> openStorePage);

    UpdateScreen(float width, float height, const std::string& text, std::string storePage,
                 std::function<void(const std::string& page)> openStorePage);

    const std::shared_ptr<platform::Quad>& panel() const { return panel_; }
    const std::shared_ptr<platform::TextField>& message() const { return message_; }

private:
    std::shared_ptr<platform::Quad> panel_;
    std::shared_ptr<platform::TextField> message_;
};

} // namespace internetServices
