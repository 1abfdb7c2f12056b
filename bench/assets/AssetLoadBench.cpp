// Loading a folder of 50 small pictures and one atlas, as a location or level set does at each
// start, and the texture lookups a frame makes afterwards.

#include <benchmark/benchmark.h>

#include "assets/AssetFixtures.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/Texture.h"

namespace {

constexpr int kPictures = 50;
constexpr int kAtlasSide = 256;
constexpr int kRegionSide = 32; // an 8 x 8 grid of regions on the atlas page

std::string regionName(int i) { return "region_" + std::to_string(100 + i); }

// 50 pictures of 32 x 32 and a 256 x 256 atlas with 64 regions, written once and removed at exit.
void writeFolder(const assets_test::TempFolder& f) {
    for (int i = 0; i < kPictures; ++i)
        f.write("picture_" + std::to_string(100 + i) + ".png", assets_test::pngBytes(32, 32, 0x3080C0FFu + i));
    std::vector<assets_test::Region> regions;
    for (int i = 0; i < (kAtlasSide / kRegionSide) * (kAtlasSide / kRegionSide); ++i)
        regions.push_back({regionName(i), (i % 8) * kRegionSide, (i / 8) * kRegionSide, kRegionSide, kRegionSide});
    f.write("items.png", assets_test::pngBytes(kAtlasSide, kAtlasSide, 0xFFC000FFu));
    f.write("items.xml", assets_test::atlasXml("items.png", regions));
}

const assets_test::TempFolder& folder() {
    static const assets_test::TempFolder written;
    static const bool filled = (writeFolder(written), true);
    (void)filled;
    return written;
}

void BM_LoadFolderAllAtOnce(benchmark::State& state) {
    assets_test::CapturedLog log;
    for (auto _ : state) {
        platform::AssetStore store(log.log());
        store.enqueueFolder(folder().path());
        store.loadQueue({});
        store.finishLoading();
        benchmark::DoNotOptimize(store.getTexture(regionName(63)));
    }
    state.SetItemsProcessed(state.iterations() * (kPictures + 2));
}
BENCHMARK(BM_LoadFolderAllAtOnce)->Unit(benchmark::kMillisecond);

// The same load driven frame by frame with the default budget; reports the frames it took.
void BM_LoadFolderAcrossFrames(benchmark::State& state) {
    assets_test::CapturedLog log;
    int frames = 0;
    for (auto _ : state) {
        platform::AssetStore store(log.log());
        store.enqueueFolder(folder().path());
        store.loadQueue({});
        frames = 0;
        while (store.isLoading()) {
            store.advance();
            ++frames;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LoadFolderAcrossFrames)->Unit(benchmark::kMillisecond);

// getTexture for a region of the atlas (after missing the single textures) and for a single texture.
void BM_TextureLookup(benchmark::State& state) {
    assets_test::CapturedLog log;
    platform::AssetStore store(log.log());
    store.enqueueFolder(folder().path());
    store.loadQueue({});
    store.finishLoading();
    const std::string region = regionName(37);
    const std::string picture = "picture_125";
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getTexture(region));
        benchmark::DoNotOptimize(store.getTexture(picture));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TextureLookup);

} // namespace
