#pragma once

// Puts a cached location into the location asset set: each file directly in its folder, the
// level files and the story texts as signed data files read into objects, everything else
// (atlases, particle files, the decoration bundle) queued under its file name without
// extension. The header sub-folder and the version file stay out.

#include <string>

namespace records {
class Utilities;
}
namespace platform {
class AssetStore;
class FileRoot;
class Log;
} // namespace platform

namespace internetServices {

// Returns how many files were taken; the caller runs the queue. `damaged`, when given, counts the
// level files and story texts that failed their check (kept aside and read as empty objects).
int queueCachedLocation(const platform::FileRoot& storage, const records::Utilities& files, platform::AssetStore& assets,
                        platform::Log& log, int part, int* damaged = nullptr);

} // namespace internetServices
