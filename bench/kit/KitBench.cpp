// The kit screen's cost: one frame (advance and draw) of the demo with the shop window open,
// and building a window with its content, on a headless stage at half the layout size.

#include <benchmark/benchmark.h>

#include "kit/KitFixture.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Window.h"
#include "gui/KitDemo.h"
#include "platform/sdl/OffscreenTarget.h"

namespace {

void BM_KitScreenFrameWithWindow(benchmark::State& state) {
    kit_test::KitWorld world("en", 0.5f);
    if (!world.loadBakedAssets()) {
        state.SkipWithError("the baked assets are not in the build tree");
        return;
    }
    gui::KitDemo demo(*world.gui, *world.mainStage);
    demo.openWindow();
    world.step(1.0);
    platform::OffscreenTarget target(540, 960);
    for (auto _ : state) {
        world.frame();
        world.stage->drawFrame(target.painter());
    }
}
BENCHMARK(BM_KitScreenFrameWithWindow)->Unit(benchmark::kMillisecond);

void BM_BuildShopWindow(benchmark::State& state) {
    kit_test::KitWorld world("en", 0.5f);
    if (!world.loadBakedAssets()) {
        state.SkipWithError("the baked assets are not in the build tree");
        return;
    }
    for (auto _ : state) {
        auto window = std::make_shared<gui::GUI_Window>(*world.gui, 900, 1600, "SHOP", "up", "shop");
        window->addCanvas(100, 640, 30);
        window->addSun(10.0f, 100.0f, 880.0f, 640.0f, 440.0f, 420.0f, 1.4f);
        for (int row = 0; row < 4; ++row) {
            window->addChild(std::make_shared<gui::GUI_Exchanger>(world.gui->kit, 70.0f, 900.0f + 190.0f * row,
                                                                  "resource_premCoins", "10", "booster2", "3",
                                                                  nullptr));
        }
        benchmark::DoNotOptimize(window);
    }
}
BENCHMARK(BM_BuildShopWindow)->Unit(benchmark::kMicrosecond);

} // namespace
