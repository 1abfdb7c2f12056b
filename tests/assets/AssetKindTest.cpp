/*
 * Checks from one table how a file path gives an asset's kind and name. The extension decides the
 * kind whatever its case, and one that is unknown or absent gives Bytes. The name loses its
 * folders and its last extension only, so "archive.tar.gz" becomes "archive.tar".
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetKind.h"

namespace {

using platform::AssetKind;

TEST(AssetKind, FileNamesGiveKindAndName) {
    struct Case {
        const char* path;
        AssetKind kind;
        const char* name;
    };
    const Case cases[] = {
        {"menu_0.png", AssetKind::Texture, "menu_0"},
        {"gui/menu_0.PNG", AssetKind::Texture, "menu_0"},
        {"headers/bg_3.jpg", AssetKind::Texture, "bg_3"},
        {"photo.JPEG", AssetKind::Texture, "photo"},
        {"menu_0.xml", AssetKind::Xml, "menu_0"},
        {"fx/fireConfig.pex", AssetKind::Xml, "fireConfig"},
        {"Calibri.fnt", AssetKind::Font, "Calibri"},
        {"chain_sound.wav", AssetKind::Sound, "chain_sound"},
        {"music_win.ogg", AssetKind::Sound, "music_win"},
        {"lose_sound.mp3", AssetKind::Sound, "lose_sound"},
        {"level_12.json", AssetKind::Json, "level_12"},
        {"h_progress.zip", AssetKind::Bytes, "h_progress"},
        {"headers/headers", AssetKind::Bytes, "headers"},
        {"archive.tar.gz", AssetKind::Bytes, "archive.tar"},
    };
    for (const auto& c : cases) {
        // Adds the path to failure messages, which would otherwise not say which row failed.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::kindOfFile(c.path), c.kind);
        EXPECT_EQ(platform::assetNameOf(c.path), c.name);
    }
}

} // namespace
