#pragma once

// A headless level on virtual time: the baked pictures, fonts and particle settings in one
// asset set, a stage 1080 x 1920 at scale 1, the frame clock and the timers, stepped frame by
// frame as the shell does. Touches are given in layout units.

#include "core/view/Level.h"
#include "moves/MoveFixture.h"
#include "platform/animation/Juggler.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/TimerQueue.h"

#include <memory>
#include <string>

namespace core::view::test {

inline constexpr double kFrame = 1.0 / 60.0;

// The stage and the decoded assets, made once for the whole test program: decoding the
// atlases is most of a world's cost. Each world empties the stage when it ends.
struct Baked {
    Baked() {
        const std::string root = std::string(CHAINPAW_BINARY_DIR) + "/assets";
        for (const char* folder : {"/atlases", "/fonts", "/particles", "/bundles"}) assets.enqueueFolder(root + folder);
        assets.loadQueue([](double) {});
        assets.finishLoading();
        ready = assets.getAtlas("items") != nullptr && assets.getAtlas("menu_0") != nullptr;
    }
    static Baked& get() {
        static Baked baked;
        return baked;
    }
    platform::Log log;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1080.0f, 1920.0f, 0x0082DD);
    platform::AssetStore assets{log, stage->fontRegistry()};
    bool ready = false;
};

struct ViewWorld {
    ViewWorld() = default;
    ~ViewWorld() { stage->removeChildren(true); }
    ViewWorld(const ViewWorld&) = delete;
    ViewWorld& operator=(const ViewWorld&) = delete;

    LevelServices services() {
        LevelServices s{assets, assets, *juggler, timers, &log};
        s.sound = [this](std::string_view name) { sounds.emplace_back(name); };
        s.music = [this](std::string_view screen) { music.emplace_back(screen); };
        s.stopMusic = [this] { music.emplace_back("stopped"); };
        return s;
    }

    std::shared_ptr<Level> makeLevel(const nlohmann::json& file, EngineOptions options = {}) {
        auto level = std::make_shared<Level>(services(), core::test::levelOf(file), options);
        stage->addChild(level);
        return level;
    }

    void frame() {
        clock.advance(kFrame);
        timers.update();
        juggler->advanceTime(kFrame);
        stage->advanceFrame(kFrame);
        ++frames;
    }
    void step(double seconds) {
        const int n = int(seconds / kFrame + 0.5);
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the engine waits for a move again (or the level ends); false after `limit` s.
    bool settle(Level& level, double limit = 20) {
        for (int i = 0; i < int(limit / kFrame); ++i) {
            if (level.engine().touchOn() || level.engine().outcome()) return true;
            frame();
        }
        return false;
    }

    void touch(platform::TouchPhase phase, platform::Point p) { stage->injectTouch(phase, p.x, p.y); }
    // A drag through the centres of the cells, as a finger would draw it.
    void drag(Level& level, const std::vector<Cell>& chain) {
        if (chain.empty()) return;
        touch(platform::TouchPhase::Began, level.cellCentre(chain.front().row, chain.front().col));
        for (Cell c : chain) touch(platform::TouchPhase::Moved, level.cellCentre(c.row, c.col));
        touch(platform::TouchPhase::Ended, level.cellCentre(chain.back().row, chain.back().col));
    }

    platform::Log log;
    platform::Clock clock = platform::Clock::virtualAt(0);
    platform::TimerQueue timers{clock};
    std::shared_ptr<platform::Juggler> juggler = std::make_shared<platform::Juggler>();
    std::shared_ptr<platform::Stage> stage = Baked::get().stage;
    platform::AssetStore& assets = Baked::get().assets;
    std::vector<std::string> sounds;
    std::vector<std::string> music; // the screens music was chosen for, and "stopped"
    bool baked = Baked::get().ready;
    int frames = 0;
};

// A chain of three from the move finder's hint: a neighbour, the start cell, another neighbour.
inline std::vector<Cell> hintChain(const MoveEngine& engine) {
    const auto& hint = engine.analyzer().able_moves;
    if (hint.size() < 3) return {};
    return {hint[1], hint[0], hint[2]};
}

} // namespace core::view::test
