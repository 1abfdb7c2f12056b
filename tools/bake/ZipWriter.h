#pragma once
// Writes a zip archive (libzip), entry by entry; the archive is complete only after close().
#include <memory>
#include <string>

namespace bake {

class ZipWriter {
public:
    explicit ZipWriter(const std::string& path);  // replaces an existing file
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void addFile(const std::string& entryName, const std::string& sourcePath);
    void addBytes(const std::string& entryName, const std::string& bytes);
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bake
