// One frame of a busy scene drawn by the software renderer: 2,000 tinted, rotated images
// from one atlas on a 540 x 960 target (the default portrait window); and the same frame with
// the rasterizer left out, to tell the tree's and painter's share from SDL's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/OffscreenTarget.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/Texture.h"

using namespace platform;

namespace {

// A 256 x 256 page holding 16 pictures of 64 x 64, each a soft disc of its own colour.
std::shared_ptr<TextureAtlas> makeAtlas() {
    std::vector<std::uint8_t> rgba(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            int cell = (y / 64) * 4 + x / 64;
            float dx = static_cast<float>(x % 64) - 31.5f, dy = static_cast<float>(y % 64) - 31.5f;
            bool inside = dx * dx + dy * dy < 30 * 30;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 256 + x) * 4];
            p[0] = static_cast<std::uint8_t>(80 + cell * 10);
            p[1] = static_cast<std::uint8_t>(255 - cell * 12);
            p[2] = 200;
            p[3] = inside ? 255 : 0;
        }
    std::string xml = "<TextureAtlas imagePath=\"bench.png\">";
    for (int i = 0; i < 16; ++i)
        xml += "<SubTexture name=\"chip_" + std::to_string(i) + "\" x=\"" + std::to_string((i % 4) * 64) + "\" y=\"" +
               std::to_string((i / 4) * 64) + "\" width=\"64\" height=\"64\"/>";
    xml += "</TextureAtlas>";
    return TextureAtlas::fromXml(Texture::fromPixels(256, 256, std::move(rgba)), xml);
}

// Takes the triangles and drops them: what the tree and the painter cost without a rasterizer.
class DiscardingPainter : public Painter {
protected:
    void submitTriangles(const TexturePixels*, std::span<const Vertex> vertices, std::span<const int>,
                         BlendMode) override {
        benchmark::DoNotOptimize(vertices.data());
    }
    void applyClip(const std::optional<Rectangle>&) override {}
    void clear(std::uint32_t) override {}
};

std::shared_ptr<Stage> busyStage(const TextureAtlas& atlas) {
    auto frames = atlas.textures("chip_");
    auto stage = std::make_shared<Stage>(540, 960, 0x0082DD);
    std::srand(7);
    for (int i = 0; i < 2000; ++i) {
        auto image = std::make_shared<Image>(frames[static_cast<std::size_t>(i) % frames.size()]);
        image->setPivot(32, 32);
        image->setPosition(static_cast<float>(std::rand() % 540), static_cast<float>(std::rand() % 960));
        image->setRotation(static_cast<float>(std::rand() % 360));
        image->setScale(0.5f + static_cast<float>(std::rand() % 100) / 100.0f);
        image->setColor(static_cast<std::uint32_t>(std::rand()) & 0xFFFFFF);
        stage->addChild(image);
    }
    return stage;
}

void BM_FrameOf2000TintedRotatedImages(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto atlas = makeAtlas();
    auto stage = busyStage(*atlas);
    OffscreenTarget target(540, 960);
    stage->drawFrame(target.painter()); // uploads the page once, outside the timing
    for (auto _ : state) {
        stage->drawFrame(target.painter());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}

void BM_TreeAndPainterOnly(benchmark::State& state) {
    auto atlas = makeAtlas();
    auto stage = busyStage(*atlas);
    DiscardingPainter painter;
    for (auto _ : state) stage->drawFrame(painter);
    state.SetItemsProcessed(state.iterations() * 2000);
}

} // namespace

BENCHMARK(BM_FrameOf2000TintedRotatedImages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeAndPainterOnly)->Unit(benchmark::kMicrosecond);
