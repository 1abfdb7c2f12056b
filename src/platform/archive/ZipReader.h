#pragma once
// Read-only view of a zip archive held in memory (opened from a file or from bytes).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ZipEntry {
    std::string name;       // as stored; check with isSafeRelativePath before unpacking
    std::uint64_t size = 0; // uncompressed bytes
    bool isFolder = false;  // the name ends with "/"
};

// Loads the zip library that reading and writing archives work with, from any thread; it is
// otherwise loaded at the first archive opened or written. Where it cannot be loaded, both throw
// ArchiveError.
void loadZipLibrary();

class ZipReader {
public:
    // Both throw ArchiveError for a missing, truncated or corrupt archive.
    static ZipReader fromFile(const std::filesystem::path& path);
    static ZipReader fromBytes(std::string bytes, std::string label = "zip in memory");

    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;
    ~ZipReader();

    // In archive order.
    const std::vector<ZipEntry>& entries() const;
    bool contains(std::string_view name) const;

    // The entry's uncompressed bytes. Throws ArchiveError for an unknown name or index and for
    // data that fails to inflate or to match its checksum.
    std::string read(std::string_view name) const;
    std::string read(std::size_t index) const;

private:
    struct Impl;
    explicit ZipReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
