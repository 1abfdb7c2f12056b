/*
 * Gathers entries in memory and writes the archive in one go. addFile reads its source whole and
 * hands it to addBytes, so the source may be deleted afterwards; close() does the writing. Archive
 * errors are rethrown as BakeErrors carrying the zip's path.
 */
#include "bake/ZipWriter.h"

#include "bake/BakeError.h"
#include "platform/archive/ArchiveError.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace bake {

ZipWriter::ZipWriter(const std::string& path) : path_(path) {}

void ZipWriter::addFile(const std::string& entryName, const std::string& sourcePath) {
    std::ifstream in(sourcePath, std::ios::binary);
    if (!std::filesystem::is_regular_file(sourcePath) || !in) throw BakeError(sourcePath + ": no such file to zip");
    addBytes(entryName, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

void ZipWriter::addBytes(const std::string& entryName, const std::string& bytes) {
    try {
        zip_.add(entryName, bytes);
    } catch (const platform::ArchiveError& e) {
        throw BakeError(path_ + ": cannot add " + entryName + " (" + e.what() + ")");
    }
}

void ZipWriter::close() {
    // A bare file name has an empty parent, which create_directories must not be given.
    if (auto parent = std::filesystem::path(path_).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent);
    try {
        zip_.writeFile(path_);
    } catch (const platform::ArchiveError& e) {
        throw BakeError(path_ + ": cannot write the zip file (" + e.what() + ")");
    }
}

}  // namespace bake
