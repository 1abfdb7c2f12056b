#pragma once

// Which asset set holds each board texture, and under which name: the lookup tables behind
// `Resources.get_texture` and `getItemTexture`. Plain data, so the tables are testable without
// any picture.

#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class AssetSet { GUI, Level };

struct TextureSource {
    AssetSet set;
    std::string texture;
    friend bool operator==(const TextureSource&, const TextureSource&) = default;
};

// The source of a texture the board asks for by name; none for a name outside the table.
std::optional<TextureSource> textureSourceOf(std::string_view name);

// The source of an item's picture: "piece" is the GUI chip "chip_<colour>"; "balloon" and
// "paint" are the level pictures "<colour>_balloon" and "<colour>_paint"; any other type none.
std::optional<TextureSource> itemTextureSourceOf(std::string_view type, std::string_view color);

} // namespace core
