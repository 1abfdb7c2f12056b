/*
 * Derives an asset's kind and its stored name from a file name alone, without opening the file,
 * and gives each kind a word for messages. An unknown extension is no error: the file counts as
 * plain bytes.
 */
#include "platform/assets/AssetKind.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform {
namespace {

std::string lowerExtension(std::string_view fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    // Taking unsigned char matters because tolower is undefined for negative values, which a plain
    // char above 127 can be. "Hero.PNG" yields ".png".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

// Never answers Atlas. A name such as ".json", with nothing before its only dot, has no extension
// and so counts as Bytes.
AssetKind kindOfFile(std::string_view fileName) {
    const std::string extension = lowerExtension(fileName);
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") return AssetKind::Texture;
    if (extension == ".fnt") return AssetKind::Font;
    if (extension == ".wav" || extension == ".ogg" || extension == ".mp3") return AssetKind::Sound;
    if (extension == ".xml" || extension == ".pex") return AssetKind::Xml;
    if (extension == ".json") return AssetKind::Json;
    return AssetKind::Bytes;
}

std::string assetNameOf(std::string_view path) {
    // Only the last extension goes, so "ui/menu.en.xml" becomes "menu.en". Files in different
    // folders can share a name: "a/x.png" and "b/x.png" both give "x".
    return std::filesystem::path(path).stem().string();
}

const char* kindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Texture: return "texture";
    case AssetKind::Atlas: return "atlas";
    case AssetKind::Font: return "font";
    case AssetKind::Sound: return "sound";
    case AssetKind::Xml: return "XML";
    case AssetKind::Json: return "JSON";
    case AssetKind::Bytes: return "bytes";
    }
    // Reached only by a value outside the enumerators.
    return "asset";
}

} // namespace platform
