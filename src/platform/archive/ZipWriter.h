#pragma once
// Builds a zip archive from entries given as bytes; written out as bytes or to a file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ZipWriter {
public:
    // Throws ArchiveError for an empty or repeated name. A folder's name gets a trailing "/".
    void add(std::string_view name, std::string bytes);
    void addFolder(std::string_view name);

    std::string toBytes() const;
    // Atomic: a temporary file beside `path` is written, flushed and renamed over it.
    void writeFile(const std::filesystem::path& path) const;

private:
    struct Entry {
        std::string name;
        std::string bytes;
        bool isFolder;
    };
    void checkNew(const std::string& name) const;
    std::vector<Entry> entries_;
};

} // namespace platform
