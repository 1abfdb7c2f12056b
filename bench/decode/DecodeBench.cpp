// Decoding one baked page, as the game's picture decoder does for each atlas and font page:
// the time, and the most heap the decode holds at once beyond the encoded bytes (peak_heap_MiB;
// the decoded pixels alone are pixels_MiB). Each page is decoded in two forms: as the baker
// writes it now (cut to its used part, rows unfiltered) and as it was baked before (the whole
// power-of-two page, rows filtered as stb_image_write chooses: the same pixels, re-encoded here);
// and by two decoders: the game's (libspng for PNG) and stb_image, which the game used before.
// Needs the assets baked into this build; a page that is missing is skipped.

#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HeapCount.h"
#include "platform/display/ImageDecode.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Page {
    const char* name;
    const char* path; // under the build folder
};

constexpr Page kPages[] = {
    {"map_page", "tools/locationbundle/location_0/img_0.png"},
    {"story_page", "tools/locationbundle/location_0/img_comics.png"},
    {"menu_page", "assets/atlases/menu_0.png"},
    {"font_page", "assets/fonts/WiGuru_2.png"},
};

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int wholeSide(int side) {
    int whole = 64;
    while (whole < side) whole *= 2;
    return whole;
}

// The page as the baker wrote it before: the same pixels on the whole power-of-two page,
// encoded with stb_image_write's own choice of filter for each row.
Bytes asBakedBefore(const Bytes& baked) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(baked.data(), static_cast<int>(baked.size()), &width, &height, &channels, 4);
    if (!pixels) return {};
    const int wholeW = wholeSide(width), wholeH = wholeSide(height);
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(wholeW) * wholeH * 4, 0);
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4,
                    whole.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * wholeW * 4));
    stbi_image_free(pixels);
    Bytes encoded;
    stbi_write_force_png_filter = -1;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<Bytes*>(context);
            out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &encoded, wholeW, wholeH, 4, whole.data(), wholeW * 4);
    return encoded;
}

enum class Decoder { Game, Stb };

void decodePage(benchmark::State& state, const Bytes* encoded, Decoder decoder) {
    if (encoded->empty()) {
        state.SkipWithError("page not baked in this build");
        return;
    }
    std::size_t peak = 0, pixels = 0;
    for (auto _ : state) {
        heap_count::resetPeak();
        const std::size_t before = heap_count::current();
        if (decoder == Decoder::Game) {
            platform::DecodedImage image = platform::decodeImage(*encoded);
            pixels = static_cast<std::size_t>(image.width) * image.height * 4;
            benchmark::DoNotOptimize(image.rgba.get());
        } else {
            int width = 0, height = 0, channels = 0;
            stbi_uc* image =
                stbi_load_from_memory(encoded->data(), static_cast<int>(encoded->size()), &width, &height, &channels, 4);
            pixels = static_cast<std::size_t>(width) * height * 4;
            benchmark::DoNotOptimize(image);
            stbi_image_free(image);
        }
        peak = std::max(peak, heap_count::peak() - before);
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / kMiB;
    state.counters["pixels_MiB"] = static_cast<double>(pixels) / kMiB;
    state.counters["file_KiB"] = static_cast<double>(encoded->size()) / 1024.0;
}

// Registered at start-up: one benchmark per page, form and decoder.
const bool registered = [] {
    // As the game sets it at start: every block of 1 MiB or more is its own mapping, so each
    // decode's buffers are fresh pages, as on the game's decoding thread.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    static std::vector<Bytes> inputs; // stays put: the benchmarks hold pointers into it
    inputs.reserve(std::size(kPages) * 2);
    for (const Page& page : kPages) {
        const Bytes baked = readFile(std::filesystem::path(CHAINPAW_BINARY_DIR) / page.path);
        inputs.push_back(baked);
        inputs.push_back(baked.empty() ? Bytes{} : asBakedBefore(baked));
        const Bytes* now = &inputs[inputs.size() - 2];
        const Bytes* before = &inputs.back();
        const std::string name = std::string("BM_DecodePage/") + page.name;
        benchmark::RegisterBenchmark((name + "/baked_now/game_decoder").c_str(), decodePage, now, Decoder::Game)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/baked_now/stb").c_str(), decodePage, now, Decoder::Stb)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/baked_before/game_decoder").c_str(), decodePage, before, Decoder::Game)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/baked_before/stb").c_str(), decodePage, before, Decoder::Stb)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
