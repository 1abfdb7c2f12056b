#pragma once

// Which header files a level loads. A level file's `header` names its own files (`bgr`,
// `progress`, `action` and, for a header with particles, `ps`); a level whose own background is
// not in the location's header folder takes the entry of its `h_type` from the location's
// shared header set instead. Only the background file decides.
//
// Plain JSON in, file names out; the file system is asked through the callbacks given.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace core {

struct HeaderFile {
    std::string assetName; // "h_background", "h_progress", "h_action", "h_part", "h_pex"
    std::string path;      // relative to the private storage folder
    friend bool operator==(const HeaderFile&, const HeaderFile&) = default;
};

// "map/location_<n>/headers/"
std::string headerFolder(int location);
// The shared header set of a location: the signed data file "map/location_<n>/headers/headers".
std::string sharedHeaderSetPath(int location);

// The background file of a header, or none when the header names no background.
std::optional<std::string> backgroundFileOf(const nlohmann::json& header, int location);

using FileExists = std::function<bool(const std::string& path)>;
// The shared header set, or none when the location has none.
using SharedHeaderSet = std::function<std::optional<nlohmann::json>()>;

// The header to load: the level's own when its background file exists; else the shared set's
// entry of its `h_type` when there is one; else the level's own (its files are then missing, and
// the header shows nothing).
nlohmann::json resolveLevelHeader(const nlohmann::json& own, int location, const FileExists& exists,
                                  const SharedHeaderSet& sharedSet);

// The files of a header in load order: background, progress, action, and with `ps` the particle
// picture and its configuration. An entry without a `name` text is left out and reported in
// `problems`, so a broken header loads what it can instead of stopping the level.
std::vector<HeaderFile> headerFilesOf(const nlohmann::json& header, int location,
                                      std::vector<std::string>* problems = nullptr);

} // namespace core
