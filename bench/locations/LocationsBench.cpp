// The work of a location change that does not wait on the network: reading the table's
// positions, classifying the bundle's entries, and unpacking the bundle of location 0 into a
// cache folder and an asset set.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "records/Utilities.h"
#include "records/DefaultTables.h"
#include "internetServices/location/BundleEntry.h"
#include "internetServices/location/BundleUnpacker.h"
#include "internetServices/location/CachedLocation.h"
#include "internetServices/location/MapPosition.h"
#include "platform/archive/ZipReader.h"
#include "platform/assets/AssetStore.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

namespace {

const std::filesystem::path kBundle = std::filesystem::path(CHAINPAW_BINARY_DIR) / "assets" / "location_0.zip";

void BM_ParseButtonPositions(benchmark::State& state) {
    const auto table = records::defaultMapData("http://bucket");
    const auto& buttons = table["data"][0]["levelsCoordinates"];
    for (auto _ : state) {
        int sum = 0;
        for (const auto& spot : buttons) sum += internetServices::parsePosition(spot.get<std::string>())->y;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ParseButtonPositions);

void BM_ClassifyBundleEntries(benchmark::State& state) {
    if (!std::filesystem::exists(kBundle)) {
        state.SkipWithError("build location_bundle first");
        return;
    }
    const auto zip = platform::ZipReader::fromFile(kBundle);
    for (auto _ : state)
        for (const auto& entry : zip.entries()) benchmark::DoNotOptimize(internetServices::classifyBundleEntry(entry.name));
}
BENCHMARK(BM_ClassifyBundleEntries);

// Unpacking writes every entry (level files signed) and decodes the atlases: the first start's cost.
void BM_UnpackLocation0(benchmark::State& state) {
    if (!std::filesystem::exists(kBundle)) {
        state.SkipWithError("build location_bundle first");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "chainpaw-bench-locations";
    std::filesystem::create_directories(folder);
    platform::FileRoot storage(folder, false);
    platform::Log log;
    log.setMinimumLevel(platform::LogLevel::Error);
    records::Utilities files(storage, "Bn4Ch7Dk2Fm9Gp3Hq8Jr1Ks6Lt0Mv5Nw2Px7Qy4R", log);
    const auto zip = platform::ZipReader::fromFile(kBundle);
    for (auto _ : state) {
        // Stored whole, then read from the cache folder, as a first start does.
        platform::AssetStore assets(log);
        internetServices::BundleUnpacker unpacker(files, log);
        benchmark::DoNotOptimize(unpacker.storeBundle(zip, "map/location_0"));
        internetServices::queueCachedLocation(storage, files, assets, log, 0);
        assets.loadQueue([](double) {});
        assets.finishLoading();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UnpackLocation0)->Unit(benchmark::kMillisecond);

} // namespace
