#pragma once

// A headless kit: virtual clock, timers, frame juggler, a stage with the 1080 x 1920 layout root
// on it (at scale 1 unless told), the routing and the texts of one language. Frames are stepped
// by hand; touches are given in layout units.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/BakedGui.h"
#include "gui/GuiKit.h"
#include "records/Language.h"
#include "gui/NativeFunctions.h"
#include "platform/animation/Juggler.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/TimerQueue.h"

namespace kit_test {

inline constexpr double kFrame = 1.0 / 60.0;

struct KitWorld {
    explicit KitWorld(const std::string& languageCode = "en", float scale = 1.0f, std::int64_t startMillis = 0)
        : clock(platform::Clock::virtualAt(startMillis)),
          stage(std::make_shared<platform::Stage>(1080.0f * scale, 1920.0f * scale, 0x0082DD)), scale_(scale) {
        const float width = 1080.0f;
        const float height = 1920.0f;
        mainStage->setScale(scale);
        log.setSink([this](platform::LogLevel, const std::string& line) { logLines.push_back(line); });
        stage->addChild(mainStage);
        language.init(languageCode);
        gui = std::make_unique<gui::GuiKit>(gui::KitServices{*stage, *mainStage, *juggler, timers, assets, log, native,
                                                     language.L(), width, height});
        native.init();
    }

    // Runs frames of 1/60 s for `seconds`, in the shell's order: clock, timers, juggler, frame handlers.
    void step(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) frame();
    }
    void frame() {
        clock.advance(kFrame);
        timers.update();
        juggler->advanceTime(kFrame);
        stage->advanceFrame(kFrame);
    }

    void touch(platform::TouchPhase phase, float x, float y) { stage->injectTouch(phase, x * scale_, y * scale_); }
    void tap(float x, float y, float dx = 0.0f, float dy = 0.0f) {
        touch(platform::TouchPhase::Began, x, y);
        if (dx != 0.0f || dy != 0.0f) touch(platform::TouchPhase::Moved, x + dx, y + dy);
        touch(platform::TouchPhase::Ended, x + dx, y + dy);
    }

    // Loads the baked GUI atlases and fonts, when the build has them.
    bool loadBakedAssets() { return testsupport::loadBakedGui(assets, *stage); }

    platform::Log log;
    std::vector<std::string> logLines;
    platform::Clock clock;
    platform::TimerQueue timers{clock};
    std::shared_ptr<platform::Juggler> juggler = std::make_shared<platform::Juggler>();
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> mainStage = std::make_shared<platform::Sprite>();
    platform::AssetStore assets{log, stage->fontRegistry()};
    gui::NativeFunctions native{timers};
    records::Language language;
    std::unique_ptr<gui::GuiKit> gui;

protected:
    float scale_;
};

} // namespace kit_test
