#pragma once

// What the UI kit needs of the running program, handed to every kit object: the stage (touch
// lock and fonts), the scaled layout root `mainStage`, the frame clock, the one-shot timers,
// the GUI asset set, the log, the routing and the language texts. The game root owns all of
// them; the kit only refers to them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/ScreenLocks.h"

namespace platform {
class AssetCatalog;
class Juggler;
class Log;
class Sprite;
class Stage;
class Texture;
class TimerQueue;
} // namespace platform

namespace records {
class LanguageTexts;
}

namespace gui {

class NativeFunctions;

struct KitServices {
    platform::Stage& stage;
    platform::Sprite& mainStage;
    platform::Juggler& juggler;
    platform::TimerQueue& timers;
    const platform::AssetCatalog& assets;
    platform::Log& log;
    NativeFunctions& native;
    const records::LanguageTexts& texts;
    // The screen's size in layout units (1920 high; the width follows the screen's shape).
    float realWidth = 1080.0f;
    float realHeight = 1920.0f;

    // A GUI picture by texture name; a missing one is logged and gives null (an image without a
    // picture draws nothing), so a wrong name shows as a gap instead of stopping the game.
    std::shared_ptr<platform::Texture> texture(std::string_view name) const;
    // The language text of a key.
    std::string text(std::string_view key) const;
    // The stage refuses new touches until the hold is let go (the stage's lock nests).
    LockHold holdTouch() const;
};

} // namespace gui
