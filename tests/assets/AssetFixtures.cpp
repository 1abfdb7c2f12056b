/*
 * Builds small asset files in memory, puts them on disk when a test needs a path, and collects log
 * lines. Pictures go from a filled pixel buffer through the stb encoder, whose callback gathers
 * the output in a Bytes vector; descriptors and the sound are assembled as strings and turned into
 * Bytes. TempFolder and CapturedLog tie their folder and their lines to an object's lifetime, so
 * each test can start with its own.
 */
#include "assets/AssetFixtures.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace assets_test {

namespace {

// Takes the colour from its highest byte down, giving R, G, B, A in memory whatever the machine's
// byte order: 0xFF0000FF becomes FF 00 00 FF, opaque red.
std::vector<std::uint8_t> filled(int width, int height, std::uint32_t rgba) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<std::uint8_t>(rgba >> shift));
    return pixels;
}

// The encoder may call this several times for one image, so each piece goes after what is already
// there.
void append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* begin = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

} // namespace

Bytes pngBytes(int width, int height, std::uint32_t rgba) {
    Bytes png;
    // The temporary pixel vector lives until the end of the full expression, so its pointer stays
    // valid throughout the call. The last argument is the row length in bytes, four per pixel.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, filled(width, height, rgba).data(), width * 4))
        throw std::runtime_error("cannot write the test PNG");
    return png;
}

// JPEG is lossy and has no alpha, so decoded pixels may differ slightly from rgba and its lowest
// byte is dropped.
Bytes jpgBytes(int width, int height, std::uint32_t rgba) {
    Bytes jpg;
    if (!stbi_write_jpg_to_func(append, &jpg, width, height, 4, filled(width, height, rgba).data(), 90))
        throw std::runtime_error("cannot write the test JPEG");
    return jpg;
}

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Names and the path go in unescaped, so they must hold no quotes, ampersands or angle brackets.
std::string atlasXml(const std::string& imagePath, const std::vector<Region>& regions) {
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"" + imagePath + "\">\n";
    for (const auto& r : regions)
        xml += "  <SubTexture name=\"" + r.name + "\" x=\"" + std::to_string(r.x) + "\" y=\"" + std::to_string(r.y) +
               "\" width=\"" + std::to_string(r.width) + "\" height=\"" + std::to_string(r.height) + "\"/>\n";
    return xml + "</TextureAtlas>\n";
}

// The glyph covers 4 x 4 pixels, so a page picture smaller than that cannot hold it.
std::string fontDescriptor(const std::string& face, const std::string& pageFile) {
    return "info face=\"" + face + "\" size=8\n"
           "common lineHeight=8 base=6 scaleW=8 scaleH=8 pages=1\n"
           "page id=0 file=\"" + pageFile + "\"\n"
           "chars count=1\n"
           "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
}

Bytes wavBytes() {
    // The parts with zero bytes need explicit lengths, or each would end at its first zero. The
    // RIFF size is 0x24 = 36: the 44 bytes of the whole file less the 8 of the tag and the size
    // itself.
    const std::string header = std::string("RIFF") + std::string("\x24\0\0\0", 4) + "WAVEfmt " +
                               std::string("\x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0", 20) +
                               "data" + std::string("\0\0\0\0", 4);
    return textBytes(header);
}

TempFolder::TempFolder() {
    // The counter is shared by the whole process and tells its folders apart; the random number
    // does so between processes.
    static std::atomic<int> counter{0};
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("chainpaw-assets-" + std::to_string(seed()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error_code overload reports failure without throwing, as an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(const std::string& relative, const Bytes& bytes) const {
    // An absolute path here would replace path_ and land outside the folder.
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that could not be opened stays failed through the write, so this check covers
    // opening too.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::filesystem::path TempFolder::write(const std::string& relative, const std::string& text) const {
    return write(relative, textBytes(text));
}

CapturedLog::CapturedLog() : lines_(std::make_shared<std::vector<std::string>>()) {
    // The sink holds its own share of the vector. lines_ is declared after log_ and destroyed
    // before it, yet the sink never points at a dead vector. The level is dropped, so tests see
    // only the text.
    log_.setSink([lines = lines_](platform::LogLevel, const std::string& line) { lines->push_back(line); });
}

} // namespace assets_test
