#pragma once

// Shared checks of GUI screens drawn from the baked assets: loading the GUI atlases and fonts
// from the build tree, and that every text on a stage shows whole in its baked font.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetStore.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace testsupport {

// Loads the baked GUI atlases and fonts into the store; false when the build has none.
inline bool loadBakedGui(platform::AssetStore& assets, platform::Stage& stage) {
    const std::filesystem::path root = std::filesystem::path(CHAINPAW_BINARY_DIR) / "assets";
    assets.enqueueFolder(root / "atlases");
    assets.enqueueFolder(root / "fonts");
    bool done = false;
    assets.loadQueue([&done](double progress) { done = progress == 1.0; });
    assets.finishLoading();
    return done && assets.getAtlas("menu_0") != nullptr && stage.fonts().find("Calibri") != nullptr;
}

// Every text field on the stage has its font, every glyph and room in its box; and the font
// layer reported nothing (its reports are collected by the caller).
inline void expectTextsWhole(const platform::Stage& stage, const std::vector<std::string>& fontReports) {
    std::vector<const platform::DisplayObject*> stack{&stage};
    while (!stack.empty()) {
        const auto* object = stack.back();
        stack.pop_back();
        if (auto* sprite = dynamic_cast<const platform::Sprite*>(object)) {
            for (const auto& child : sprite->children()) stack.push_back(child.get());
        }
        auto* text = const_cast<platform::TextField*>(dynamic_cast<const platform::TextField*>(object));
        if (!text || text->text().empty() || text->text() == " ") continue;
        const auto* layout = text->layout();
        ASSERT_NE(layout, nullptr) << "no font for '" << text->text() << "'";
        EXPECT_TRUE(layout->missing.empty()) << "glyphs missing in '" << text->text() << "'";
        EXPECT_TRUE(layout->fits) << "'" << text->text() << "' does not fit its box";
    }
    EXPECT_TRUE(fontReports.empty()) << fontReports.front();
}

} // namespace testsupport
