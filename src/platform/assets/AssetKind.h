#pragma once

// What a stored asset is, and how a file's name says so.

#include <string>
#include <string_view>

namespace platform {

enum class AssetKind {
    Texture, // .png, .jpg, .jpeg: decoded pixels
    Atlas,   // a texture paired with a TextureAtlas XML of the same name (never a file's own kind)
    Font,    // .fnt: BMFont text descriptor with its page pictures
    Sound,   // .wav, .ogg, .mp3: kept encoded for the sound player
    Xml,     // .xml, .pex: parsed document and its text
    Json,    // .json
    Bytes,   // anything else
};

// The kind a file loads as, from its extension (case does not matter).
AssetKind kindOfFile(std::string_view fileName);

// The name a file is stored under: its file name without folder and last extension
// ("ui/menu_0.png" -> "menu_0").
std::string assetNameOf(std::string_view path);

// "texture", "atlas", ... for log lines.
const char* kindName(AssetKind kind);

} // namespace platform
