#pragma once
// Collects a zip archive's entries for the game's zip writer and writes it at close(); the
// archive exists only after close(). Failures are BakeErrors naming the file.
#include "platform/archive/ZipWriter.h"

#include <string>

namespace bake {

class ZipWriter {
public:
    explicit ZipWriter(const std::string& path);  // replaces an existing file at close()

    void addFile(const std::string& entryName, const std::string& sourcePath);
    void addBytes(const std::string& entryName, const std::string& bytes);
    void close();

private:
    std::string path_;
    platform::ZipWriter zip_;
};

}  // namespace bake
