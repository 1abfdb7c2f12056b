/*
 * Converts raw file bytes into shared texture, XML, JSON or sound objects. Textures and JSON are
 * fully parsed here, with the parser's own exception turned into AssetError so that callers handle
 * one type. Sounds are only identified by their leading bytes and stay encoded.
 */
#include "platform/assets/AssetDecoding.h"

#include <cstring>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetError.h"
#include "platform/display/Texture.h"

namespace platform {
namespace {

bool startsWith(const std::vector<std::uint8_t>& bytes, std::size_t offset, const char* tag) {
    const std::size_t length = std::strlen(tag);
    // The size test comes first, so memcmp never reads past the end of short input.
    return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, tag, length) == 0;
}

std::optional<SoundFormat> soundFormatOf(const std::vector<std::uint8_t>& bytes) {
    // Bytes 4 to 7 of a RIFF file hold its length, so they are skipped and the form type is
    // checked at offset 8.
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return SoundFormat::Wav;
    if (startsWith(bytes, 0, "OggS")) return SoundFormat::Ogg;
    if (startsWith(bytes, 0, "ID3")) return SoundFormat::Mp3;
    // An MPEG frame starts with 11 set bits: 0xFF, then the top three bits of the next byte. FF FB
    // passes, since FB & E0 is E0; FF D8 does not, since D8 & E0 is C0.
    if (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0) return SoundFormat::Mp3;
    return std::nullopt;
}

} // namespace

std::shared_ptr<Texture> decodeTexture(const std::vector<std::uint8_t>& bytes) {
    try {
        return Texture::fromPng(bytes);
    } catch (const TextureError& error) {
        throw AssetError(error.what());
    }
}

std::shared_ptr<const XmlAsset> decodeXml(const std::vector<std::uint8_t>& bytes) {
    return std::make_shared<const XmlAsset>(std::string(bytes.begin(), bytes.end()));
}

std::shared_ptr<const nlohmann::json> decodeJson(const std::vector<std::uint8_t>& bytes) {
    try {
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(bytes.begin(), bytes.end()));
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(std::string("malformed JSON: ") + error.what());
    }
}

std::shared_ptr<const SoundData> decodeSound(std::vector<std::uint8_t> bytes) {
    auto format = soundFormatOf(bytes);
    if (!format) throw AssetError("not a WAV, OGG or MP3 sound");
    // The bytes were taken by value, so they move into the result without a copy; the format had
    // to be read before that.
    return std::make_shared<const SoundData>(SoundData{*format, std::move(bytes)});
}

} // namespace platform
