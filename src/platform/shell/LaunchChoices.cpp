/*
 * Settles the clock, the random seed and the settings path of a run, an explicit option winning
 * over the fallback that the caller passes in.
 */
#include "platform/shell/LaunchChoices.h"

namespace platform {

Clock clockFor(const LaunchOptions& options, int64_t systemNowMillis) {
    if (!options.virtualTime()) return Clock::real();
    return Clock::virtualAt(options.startWallMillis.value_or(systemNowMillis));
}

uint64_t seedFor(const LaunchOptions& options, uint64_t entropy) {
    // Presence is tested, not value, so --seed 0 counts as given.
    if (options.seed) return *options.seed;
    return options.scripted() ? 0 : entropy;
}

std::filesystem::path settingsFileFor(const LaunchOptions& options, const std::filesystem::path& privateFolder) {
    if (!options.settingsFile.empty()) return options.settingsFile;
    return privateFolder / "settings.json";
}

} // namespace platform
