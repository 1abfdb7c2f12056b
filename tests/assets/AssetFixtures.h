#pragma once

// Small files for asset store tests: PNGs written in memory, atlas and font descriptors, a
// temporary folder, and a log that keeps its lines.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Log.h"

namespace assets_test {

using Bytes = std::vector<std::uint8_t>;

// A width x height PNG filled with one RGBA colour.
Bytes pngBytes(int width, int height, std::uint32_t rgba = 0xFF0000FF);
// The same as a JPEG (the format of the level header backgrounds).
Bytes jpgBytes(int width, int height, std::uint32_t rgba = 0xFF0000FF);
Bytes textBytes(const std::string& text);

struct Region {
    std::string name;
    int x, y, width, height;
};
std::string atlasXml(const std::string& imagePath, const std::vector<Region>& regions);
// One-page BMFont text descriptor with the glyph 'A' in the page's top-left 4 x 4 pixels.
std::string fontDescriptor(const std::string& face, const std::string& pageFile);
// The smallest WAV file: a RIFF/WAVE header with an empty data chunk.
Bytes wavBytes();

// A fresh folder under the system temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file (creating its folders) and gives its path.
    std::filesystem::path write(const std::string& relative, const Bytes& bytes) const;
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// A log whose warnings and errors are kept for the test to read.
class CapturedLog {
public:
    CapturedLog();
    platform::Log& log() { return log_; }
    const std::vector<std::string>& lines() const { return *lines_; }

private:
    platform::Log log_;
    std::shared_ptr<std::vector<std::string>> lines_;
};

} // namespace assets_test
