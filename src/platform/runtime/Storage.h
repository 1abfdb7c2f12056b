#pragma once

#include "platform/runtime/FileRoot.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the two folders of the program are.
struct StorageLocations {
    std::filesystem::path privateFolder; // read-write, the program's own data
    std::filesystem::path packageFolder; // read-only files shipped with the program
};

// The private storage folder and the read-only package folder.
class Storage {
public:
    // Creates the private folder if it is missing. Throws std::runtime_error
    // naming the folder when it cannot be created.
    explicit Storage(StorageLocations locations);

    const FileRoot& privateFolder() const { return private_; }
    const FileRoot& package() const { return package_; }

    // The desktop default for the private folder: $XDG_DATA_HOME/chainpaw, else
    // $HOME/.local/share/chainpaw (XDG says to ignore a relative XDG_DATA_HOME).
    // Nothing when neither variable gives an absolute base.
    static std::optional<std::filesystem::path> defaultPrivateFolder(const char* xdgDataHome, const char* home);
    // Reads the environment for defaultPrivateFolder().
    static std::optional<std::filesystem::path> defaultPrivateFolder();

    // Locations from the command-line options (an empty string means "not
    // given": use the default; the package folder is found by findPackageFolder). Throws std::runtime_error when no private
    // folder can be determined.
    static StorageLocations locate(const std::string& storageOption, const std::string& packageOption);

private:
    FileRoot private_;
    FileRoot package_;
};

} // namespace platform
