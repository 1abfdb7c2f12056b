#pragma once

// How the board's display gets its timeline clips: bundle bytes handed to the animation player,
// which hands the converted bundle back, maybe later (the game converts off the main thread).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TimelineBundle;
}

namespace core::view {

using BundleBytes = std::vector<std::uint8_t>;
// Called with the bundle; with null, or not at all, when the bytes could not be converted.
using BundleReady = std::function<void(std::shared_ptr<platform::TimelineBundle>)>;
using BundleConverter = std::function<void(const BundleBytes& bytes, const std::string& label, BundleReady ready)>;

// Converts on the calling thread, at once (tests and tools; the game passes its player).
BundleConverter convertAtOnce();

} // namespace core::view
