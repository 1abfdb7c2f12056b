#pragma once

// Where a queued asset's bytes come from: bytes handed over in memory, or a file under a
// storage root (the package folder, the private folder, or any folder given by path).
// Files are read through FileRoot, so a name from a downloaded descriptor can never reach
// outside its folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/FileRoot.h"
#include "platform/runtime/StorageResult.h"

namespace platform {

class AssetSource {
public:
    static AssetSource fromBytes(std::vector<std::uint8_t> bytes);
    // `path` is an ordinary file path; its folder becomes the root.
    static AssetSource fromFile(const std::filesystem::path& path);
    static AssetSource fromRoot(const FileRoot& root, std::string relative);

    // The bytes, read once: a source from memory hands its bytes over.
    StorageResult<std::vector<std::uint8_t>> take();
    // A file in the same folder as this one (the pages a font descriptor names). Fails for
    // bytes from memory, which have no folder.
    StorageResult<std::vector<std::uint8_t>> readBeside(const std::string& fileName) const;

    bool isFile() const { return root_.has_value(); }
    // The file for log lines, or "bytes in memory".
    std::string describe() const;

private:
    AssetSource() = default;

    std::optional<FileRoot> root_;
    std::string relative_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace platform
