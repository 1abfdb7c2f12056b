/*
 * Answers where a board texture is found, as an asset set and a name within it. Names the board
 * asks for go through a fixed table, while item pictures get their names composed from type and
 * colour. The two lookups share no state, and both give none for a name or type they do not know.
 */
#include "core/assets/ResourceTables.h"

#include <array>
#include <utility>

#include "core/Names.h"

namespace core {

namespace {

// `asked` and `texture` differ only in the booster rows, where "magnet" leads to "booster3". The
// views point at string literals, so they stay valid.
struct Row {
    std::string_view asked;
    AssetSet set;
    std::string_view texture;
};

// The boosters keep the names of their board kinds ("rocket_sound", "magnet") and show the GUI
// pictures of their slots.
constexpr std::array<Row, 19> kTextures{{
    {"tile", AssetSet::Level, "tile"},
    {"tile_second", AssetSet::Level, "tile_second"},
    {"blocker", AssetSet::Level, "blocker"},
    {"nailed", AssetSet::Level, "nailed"},
    {"frozen", AssetSet::Level, "frozen"},
    {"spoiled_sound", AssetSet::Level, "spoiled_sound"},
    {"bubble", AssetSet::Level, "bubble"},
    {"background", AssetSet::Level, "background"},
    {"boxes_panel", AssetSet::Level, "boxes_panel"},
    {"background_scores", AssetSet::Level, "background_scores"},
    {"background_steps", AssetSet::Level, "background_steps"},
    {"button_settings", AssetSet::GUI, "button_settings"},
    {"background_widget", AssetSet::GUI, "background_widget"},
    {"steps", AssetSet::GUI, "steps"},
    {"rocket_sound", AssetSet::GUI, "booster1"},
    {"dynamite_sound", AssetSet::GUI, "booster2"},
    {"magnet", AssetSet::GUI, "booster3"},
    {"rainbow_bomb_sound", AssetSet::GUI, "booster4"},
    {"mixer_sound", AssetSet::GUI, "booster5"},
}};

} // namespace

std::optional<TextureSource> textureSourceOf(std::string_view name) {
    for (const Row& row : kTextures)
        if (row.asked == name) return TextureSource{row.set, std::string(row.texture)};
    return std::nullopt;
}

// The colour goes last for a piece and first for the others: "chip_red" but "red_balloon". Only
// the type is checked, so an unknown colour still yields a texture name.
std::optional<TextureSource> itemTextureSourceOf(std::string_view type, std::string_view color) {
    if (type == Names::PIECE) return TextureSource{AssetSet::GUI, "chip_" + std::string(color)};
    if (type == Names::BALLOON || type == Names::PAINT)
        return TextureSource{AssetSet::Level, std::string(color) + "_" + std::string(type)};
    return std::nullopt;
}

} // namespace core
