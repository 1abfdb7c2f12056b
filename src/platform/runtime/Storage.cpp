/*
 * Works out where the two folders are and opens a FileRoot on each. locate chooses the paths
 * without creating anything; the constructor then creates and prepares the private folder, while
 * the package folder is taken as given.
 */
#include "platform/runtime/Storage.h"

#include "platform/runtime/PackageFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

Storage::Storage(StorageLocations locations)
    : private_(std::move(locations.privateFolder), false), package_(std::move(locations.packageFolder), true) {
    std::error_code ec;
    // Missing parents are created as well, and a folder that already exists is no error.
    fs::create_directories(private_.root(), ec);
    if (ec) throw std::runtime_error("storage: cannot create the private folder " + private_.root().string() + ": " +
                                     ec.message());
    // The folder is the user's alone, and writes that a crash cut short are no data.
    fs::permissions(private_.root(), fs::perms::owner_all, fs::perm_options::replace, ec);
    private_.removeTemporaries();
}

std::optional<fs::path> Storage::defaultPrivateFolder(const char* xdgDataHome, const char* home) {
    // A variable set to an empty string counts as unset. With "data" and "/h" the relative first
    // value is passed over and the result is "/h/.local/share/chainpaw".
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "chainpaw";
    if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "chainpaw";
    return std::nullopt;
}

std::optional<fs::path> Storage::defaultPrivateFolder() {
    return defaultPrivateFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

StorageLocations Storage::locate(const std::string& storageOption, const std::string& packageOption) {
    StorageLocations locations;
    if (!storageOption.empty()) {
        // A given folder is used as it stands, even a relative one, and the environment is not
        // read.
        locations.privateFolder = storageOption;
    } else if (auto folder = defaultPrivateFolder()) {
        locations.privateFolder = *folder;
    } else {
        throw std::runtime_error("storage: no private folder: set HOME or XDG_DATA_HOME, or pass --storage DIR");
    }
    locations.packageFolder = findPackageFolder(packageOption, binaryFolder());
    return locations;
}

} // namespace platform
