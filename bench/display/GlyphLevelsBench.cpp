// The shrunk glyph levels of the largest baked font (the stroked title face, one 2048 x 1024
// page): what the first draw of small text at each level costs on the main thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/display/BitmapFont.h"
#include "platform/display/GlyphLevels.h"

namespace {

std::shared_ptr<platform::BitmapFont> strokedTitleFont() {
    static const auto font = [] {
        const auto path = std::filesystem::path(CHAINPAW_BINARY_DIR) / "assets" / "fonts" / "WiGuru_2_Stroke.fnt";
        return std::filesystem::exists(path) ? platform::BitmapFont::fromFile(path.string()) : nullptr;
    }();
    return font;
}

void BM_ShrunkGlyphsOfTheStrokedTitleFont(benchmark::State& state) {
    const auto font = strokedTitleFont();
    if (!font) {
        state.SkipWithError("the baked fonts are not in the build tree");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(platform::GlyphLevels::build(font->metrics(), font->pages(), level));
}

} // namespace

BENCHMARK(BM_ShrunkGlyphsOfTheStrokedTitleFont)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
