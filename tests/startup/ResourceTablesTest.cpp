/*
 * A picture asked for by a board name or by an item's kind and colour is found in two stages. The
 * tables in core translate the request into an asset set and the picture's name there, or into
 * nothing. Resources then looks that name up in the catalogue of that set, GUI or Level. The first
 * two tests check the tables alone, the last one checks both stages with real catalogues.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/Resources.h"
#include "core/assets/ResourceTables.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/display/Texture.h"

namespace {

using core::AssetSet;
using core::TextureSource;

TEST(ResourceTables, BoardNamesMapOntoTheirSetAndPicture) {
    struct Case {
        const char* asked;
        std::optional<TextureSource> source;
    };
    // The left name is what the caller asks for, the right one is where the picture lies. The two
    // can differ: "rocket_sound" leads to "booster1" in the GUI set.
    const Case cases[] = {
        {"tile", TextureSource{AssetSet::Level, "tile"}},
        {"spoiled_sound", TextureSource{AssetSet::Level, "spoiled_sound"}},
        {"background_steps", TextureSource{AssetSet::Level, "background_steps"}},
        {"button_settings", TextureSource{AssetSet::GUI, "button_settings"}},
        {"steps", TextureSource{AssetSet::GUI, "steps"}},
        {"rocket_sound", TextureSource{AssetSet::GUI, "booster1"}},
        {"dynamite_sound", TextureSource{AssetSet::GUI, "booster2"}},
        {"magnet", TextureSource{AssetSet::GUI, "booster3"}},
        {"rainbow_bomb_sound", TextureSource{AssetSet::GUI, "booster4"}},
        {"mixer_sound", TextureSource{AssetSet::GUI, "booster5"}},
        // Booster names without their kind suffix, pictures asked for directly, and nothing.
        {"rocket", std::nullopt},
        {"rainbow_bomb", std::nullopt},
        {"booster3", std::nullopt},
        {"chip_blue", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(core::textureSourceOf(c.asked), c.source) << c.asked;
}

TEST(ResourceTables, ItemPicturesFollowTheKindAndColour) {
    // Pieces are named chip_ and then the colour, in the GUI set. The balloon and paint cases put
    // the colour first and lie in the Level set.
    EXPECT_EQ(core::itemTextureSourceOf("piece", "blue"), (TextureSource{AssetSet::GUI, "chip_blue"}));
    EXPECT_EQ(core::itemTextureSourceOf("balloon", "red"), (TextureSource{AssetSet::Level, "red_balloon"}));
    EXPECT_EQ(core::itemTextureSourceOf("paint", "red"), (TextureSource{AssetSet::Level, "red_paint"}));
    EXPECT_EQ(core::itemTextureSourceOf("dead", "blue"), std::nullopt);
    EXPECT_EQ(core::itemTextureSourceOf("empty", "green"), std::nullopt);
    // Kinds are matched with their case, so "Piece" is unknown.
    EXPECT_EQ(core::itemTextureSourceOf("Piece", "blue"), std::nullopt);
}

// Each call makes a new texture. The tests compare pointers, so two textures with the same white
// pixel still count as different.
std::shared_ptr<platform::Texture> pixel() { return platform::Texture::fromPixels(1, 1, {255, 255, 255, 255}); }

// The same name in both sets, as "steps" and "background" could be: the table decides which is shown.
TEST(Resources, LooksEachNameUpInTheSetThatHoldsIt) {
    platform::AssetCatalog gui;
    platform::AssetCatalog level;
    const auto guiSteps = pixel(), levelSteps = pixel(), guiTile = pixel(), levelTile = pixel();
    const auto booster3 = pixel(), chip = pixel(), balloon = pixel();
    gui.addTexture("steps", guiSteps);
    level.addTexture("steps", levelSteps);
    gui.addTexture("tile", guiTile);
    level.addTexture("tile", levelTile);
    gui.addTexture("booster3", booster3);
    gui.addTexture("chip_blue", chip);
    level.addTexture("red_balloon", balloon);
    // A decoy: this texture has the right name but sits in the wrong set, so a lookup that tried
    // the GUI set first would return it for the red balloon.
    gui.addTexture("red_balloon", pixel());

    const app::Resources resources(gui, level);
    EXPECT_EQ(resources.get_texture("steps"), guiSteps);
    EXPECT_EQ(resources.get_texture("tile"), levelTile);
    EXPECT_EQ(resources.get_texture("magnet"), booster3);
    // The picture is loaded under this very name, yet the answer is null because the table has no
    // such request. The catalogue is not searched with names the table does not know.
    EXPECT_EQ(resources.get_texture("booster3"), nullptr);
    EXPECT_EQ(resources.get_texture("blocker"), nullptr); // in the table, not loaded
    EXPECT_EQ(resources.getItemTexture("piece", "blue"), chip);
    EXPECT_EQ(resources.getItemTexture("balloon", "red"), balloon);
    EXPECT_EQ(resources.getItemTexture("boat", "red"), nullptr);
}

} // namespace
