/*
 * Turns PNG shots into RGB pixels and compares them on a coarse grid, and reads or replaces the
 * player record a run keeps in its storage folder. Reading and writing the record share one path,
 * and reading takes just the middle part of the dot-separated token, without checking its
 * signature.
 */
#include "ShotsAndRecords.h"

#include "platform/crypto/Base64Url.h"
#include "platform/crypto/WebToken.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>

Picture load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    // The last argument has stb convert to three channels whatever the file holds, so the copy
    // below counts 3 bytes a pixel and ignores `channels`.
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return picture;
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return picture;
}

// The grid follows the size of `a`, so `b` must be at least as large. Two 8x8 pictures are
// compared at 4 points, giving at most 4.
int differing(const Picture& a, const Picture& b) {
    int count = 0;
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

namespace {

std::filesystem::path recordFile(const std::filesystem::path& storage) { return storage / "configurators" / "user"; }

} // namespace

nlohmann::json storedRecord(const std::filesystem::path& storage) {
    std::ifstream in(recordFile(storage));
    std::string token((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto first = token.find('.');
    const auto second = token.find('.', first + 1);
    // A missing file gives an empty token, which ends here as a null value.
    if (first == std::string::npos || second == std::string::npos) return {};
    const auto payload = platform::base64UrlDecode(token.substr(first + 1, second - first - 1));
    if (!payload) return {};
    // With exceptions off, bad JSON comes back as a discarded value.
    return nlohmann::json::parse(*payload.bytes, nullptr, false);
}

void writeRecord(const std::filesystem::path& storage, const nlohmann::json& payload) {
    std::ofstream(recordFile(storage), std::ios::binary | std::ios::trunc) << platform::encodeHs256Token(payload, "");
}
