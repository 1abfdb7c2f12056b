/*
 * Builds the GUI and level asset lists from small tables of base names, adding a fixed folder and
 * extension for each kind of file. Each accessor keeps its list in a function-local static, so the
 * vector is built on the first call and the returned reference stays valid afterwards. The level
 * list takes its particle names from particleConfigNames(), so callers of that function and the
 * list work from the same set.
 */
#include "core/assets/EmbeddedAssets.h"

#include <array>
#include <string_view>

#include "core/Names.h"

namespace core {

namespace {

// Pushes two entries under one name, so a name is not a unique key in the list: "menu_0" gives
// atlases/menu_0.png and then atlases/menu_0.xml.
void addAtlas(std::vector<PackageAsset>& list, const std::string& name) {
    list.push_back({name, "atlases/" + name + ".png"});
    list.push_back({name, "atlases/" + name + ".xml"});
}

void addFont(std::vector<PackageAsset>& list, const std::string& name) {
    list.push_back({name, "fonts/" + name + ".fnt"});
}

// The size is written out by hand. Too many names fail to compile, but too few leave empty views
// at the end, and each of those would become the path "particles/.pex".
constexpr std::array<std::string_view, 18> kParticles{
    "paintConfig",   "coinConfig",     "coinSecondConfig", "fireConfig",     "glassConfig",
    "woodConfig",    "wallConfig",     "sparkleConfig",    "particleSpoiledConfig", "rocketConfig",
    "boosterConfig", "dynamiteConfig", "magnetConfig",     "magnetCircleConfig",    "helperConfig",
    "starsConfig",   "starsWinConfig", "coinsConfig",
};

constexpr std::array<std::string_view, 5> kColors{Names::BLUE, Names::GREEN, Names::RED, Names::YELLOW,
                                                  Names::PURPLE};

constexpr std::array<std::string_view, 3> kHelpers{"dog", "raccoon", "turtle"};

constexpr std::array<std::string_view, 20> kLevelSounds{
    "chain_sound",          "jumping_box_sound",    "glass_ball_sound", "wooden_box_sound",
    "ice_sound",            "dynamite_sound",       "magnet_sparks_sound", "magnet_blast_sound",
    "rainbow_bomb_sound",   "mixer_sound",          "balloon_moving_sound", "balloon_pop_sound",
    "balloon_hit_sound",    "dog_sound",            "raccoon_sound",    "turtle_sound",
    "music_in_level_1",     "music_win",            "lose_sound",       "winner_fanfares_sound",
};

std::vector<PackageAsset> makeGuiAssets() {
    std::vector<PackageAsset> list;
    addFont(list, "Calibri");
    addFont(list, "WiGuru_2"); // in place of the spinner's small caption font, for every title
    addAtlas(list, "menu_0");
    addAtlas(list, "menu_1");
    list.push_back({"music_in_main_screen", "sounds/music_in_main_screen.ogg"});
    list.push_back({"magic_box", "bundles/magic_box.zip"});
    list.push_back({"background_menu", "textures/background_menu.png"});
    return list;
}

std::vector<PackageAsset> makeLevelAssets() {
    std::vector<PackageAsset> list;
    for (const char* atlas : {"items", "animations", "paint"}) addAtlas(list, atlas);
    addFont(list, "WiGuru_2_Stroke");
    // The call returns a temporary vector, which the range-for keeps alive until the loop ends.
    for (const std::string& config : particleConfigNames()) list.push_back({config, "particles/" + config + ".pex"});
    for (std::string_view helper : kHelpers) {
        // The suffix is part of both the asset name and the file name: "dog" gives dogHBZip and
        // bundles/dogHBZip.zip.
        const std::string name = std::string(helper) + "HBZip";
        list.push_back({name, "bundles/" + name + ".zip"});
    }
    for (std::string_view sound : kLevelSounds)
        list.push_back({std::string(sound), "sounds/" + std::string(sound) + ".ogg"});
    return list;
}

} // namespace

// The fixed names come first, then one rainbow name per colour: 18 + 5 = 23. Each call builds a
// new vector that the caller owns.
std::vector<std::string> particleConfigNames() {
    std::vector<std::string> names(kParticles.begin(), kParticles.end());
    for (std::string_view color : kColors) names.push_back(std::string(color) + "RainbowConfig");
    return names;
}

const std::vector<PackageAsset>& GUIAssets() {
    static const std::vector<PackageAsset> list = makeGuiAssets();
    return list;
}

const std::vector<PackageAsset>& LevelAssets() {
    static const std::vector<PackageAsset> list = makeLevelAssets();
    return list;
}

} // namespace core
