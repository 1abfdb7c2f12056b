#pragma once

// What the launch options decide about the running program, as pure functions of the options
// and of what the machine says (the time now, some entropy), so each rule is testable.

#include <cstdint>
#include <filesystem>

#include "platform/runtime/Clock.h"
#include "platform/shell/LaunchOptions.h"

namespace platform {

// Real time, unless a script or --now asks for virtual time: it starts at --now, or at
// `systemNowMillis` (the present moment) when only a script is given.
Clock clockFor(const LaunchOptions& options, int64_t systemNowMillis);

// --seed when given; 0 for a scripted run, so it repeats exactly; else `entropy`.
uint64_t seedFor(const LaunchOptions& options, uint64_t entropy);

// --settings when given, else "settings.json" in the private storage folder.
std::filesystem::path settingsFileFor(const LaunchOptions& options, const std::filesystem::path& privateFolder);

} // namespace platform
