// One frame of a busy scene drawn by the software renderer: 2,000 tinted, rotated images
// from one atlas on a 540 x 960 target (the default portrait window); and the same frame with
// the rasterizer left out, to tell the tree's and painter's share from SDL's. Then one big
// picture, which the painter cuts into pieces for SDL's software rasterizer, against the same
// pixels drawn as tiles small enough to go uncut.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/sdl/OffscreenTarget.h"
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

// A 2048 x 1920 page with some detail, so that sampling is not trivially uniform.
std::shared_ptr<Texture> bigPage() {
    std::vector<std::uint8_t> rgba(2048 * 1920 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        std::size_t pixel = i / 4;
        rgba[i] = static_cast<std::uint8_t>(pixel % 2048 / 8);
        rgba[i + 1] = static_cast<std::uint8_t>(pixel / 2048 / 8);
        rgba[i + 2] = 128;
        rgba[i + 3] = 255;
    }
    return Texture::fromPixels(2048, 1920, std::move(rgba));
}

void drawBigFrames(benchmark::State& state, Stage& stage) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    OffscreenTarget target(2048, 1920);
    stage.drawFrame(target.painter()); // uploads the page once, outside the timing
    for (auto _ : state) {
        stage.drawFrame(target.painter());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2048 * 1920);
}

// One image of the whole page, 1:1: its two triangles are too long for SDL and are cut.
void BM_BigPictureCut(benchmark::State& state) {
    auto stage = std::make_shared<Stage>(2048, 1920, 0x0082DD);
    stage->addChild(std::make_shared<Image>(bigPage()));
    drawBigFrames(state, *stage);
}

// The same pixels as 16 images of 512 x 480 regions, each short enough to go uncut.
void BM_BigPictureAsUncutTiles(benchmark::State& state) {
    auto page = bigPage();
    auto stage = std::make_shared<Stage>(2048, 1920, 0x0082DD);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            Rectangle region{column * 512.0f, row * 480.0f, 512.0f, 480.0f};
            auto tile = std::make_shared<Image>(Texture::fromRegion(page, region));
            tile->setPosition(region.x, region.y);
            stage->addChild(tile);
        }
    drawBigFrames(state, *stage);
}

} // namespace

BENCHMARK(BM_FrameOf2000TintedRotatedImages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeAndPainterOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BigPictureCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigPictureAsUncutTiles)->Unit(benchmark::kMillisecond);
