#pragma once

// The assets that ship with the game, as the asset sets ask for them: each one's asset name
// and its file among the package files (the baked assets). An atlas is two files under one name,
// its picture and its descriptor. A file's kind follows from its extension.

#include <string>
#include <vector>

namespace core {

struct PackageAsset {
    std::string name;
    std::string path; // relative to the package folder
};

// The GUI set, loaded once at start: the body font, the menu atlases, the menu music, the
// mystery boxes' animation bundle and the menu background (too large to share an atlas page).
const std::vector<PackageAsset>& GUIAssets();

// The level set, loaded at each level start: the board atlases, the stroked title font, the
// particle configurations, the helpers' animation bundles and the level sounds.
const std::vector<PackageAsset>& LevelAssets();

// Pictures and fonts shown before any asset set has loaded: the logo of the game root and the
// spinner's three pictures and title font.
struct StartupFiles {
    static constexpr const char* logo = "textures/logo.png";
    static constexpr const char* creditsFont = "fonts/Calibri.fnt";
    static constexpr const char* creditsFontName = "Calibri";
    static constexpr const char* spinnerGradient = "textures/preloader_gradient.png";
    static constexpr const char* spinnerMask = "textures/preloader_mask.png";
    static constexpr const char* spinnerFootprint = "textures/preloader_footprint.png";
    // The spinner's caption font carries only the caption's characters, so the first frame
    // decodes a small page; the whole title font comes with the GUI set under the same name.
    static constexpr const char* titleFont = "fonts/WiGuru_2_startup.fnt";
    static constexpr const char* titleFontName = "WiGuru_2";
    static constexpr const char* spinnerCaption = "Loading...";
};

// The particle configuration names of the level set, the rainbow ones included.
std::vector<std::string> particleConfigNames();

} // namespace core
