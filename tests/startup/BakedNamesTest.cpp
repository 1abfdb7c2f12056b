// Every asset the start-up code asks for by name exists in the baked assets: the embedded GUI and
// level lists, the pictures of the texture tables, the sounds the sound manager takes from the
// level set, and the pictures and fonts shown before any set loads. A missing picture fails here
// instead of leaving a blank spot on the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Names.h"
#include "core/assets/EmbeddedAssets.h"
#include "core/assets/ResourceTables.h"
#include "gui/Sound_Manager.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Texture.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"
#include "startup/BakedAssets.h"

namespace {

namespace fs = std::filesystem;

// Checks the baked asset names in two ways: the first two tests look for files and glyphs directly
// under the package root, while the later ones load whole lists into an AssetStore and ask it by
// name. The fixture owns what the stores share: the log, the package root and the font registry.
// Its sink gathers log lines in warnings, so a test can require that a load logged nothing. Each
// test builds its own stores and calls load() before its lookups.
class BakedNames : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running, so a build without baked assets
        // reports skips, not failures.
        if (!startup_test::hasBakedAssets()) GTEST_SKIP() << "no baked assets in " << startup_test::bakedFolder();
        // The level is ignored: a line of whatever severity lands in warnings and fails the tests
        // that expect it empty.
        log.setSink([this](platform::LogLevel, const std::string& line) { warnings.push_back(line); });
    }

    // Loads a list into a fresh set, as the loader does.
    void load(platform::AssetStore& set, const std::vector<core::PackageAsset>& list) {
        // The path says which file to read; the name is the key the tests look it up by
        // afterwards.
        for (const auto& asset : list) set.enqueue(package, asset.path, asset.name);
        set.loadQueue({});
        // The tests query the set as soon as load() returns, with no frames run in between, so the
        // queue has to be finished here.
        set.finishLoading();
    }

    platform::Log log;
    std::vector<std::string> warnings;
    platform::FileRoot package{startup_test::bakedFolder(), true};
    // Shared with every store a test makes, so a font loaded by a set can also be found here by
    // name.
    std::shared_ptr<platform::FontRegistry> fonts = std::make_shared<platform::FontRegistry>();
};

TEST_F(BakedNames, EveryFileOfTheEmbeddedListsIsBaked) {
    // EXPECT rather than ASSERT, so one run names all the missing files.
    for (const auto* list : {&core::GUIAssets(), &core::LevelAssets()})
        for (const auto& asset : *list) EXPECT_TRUE(package.exists(asset.path)) << asset.name << ": " << asset.path;
    for (const char* path : {core::StartupFiles::logo, core::StartupFiles::creditsFont,
                             core::StartupFiles::spinnerGradient, core::StartupFiles::spinnerMask,
                             core::StartupFiles::spinnerFootprint, core::StartupFiles::titleFont})
        EXPECT_TRUE(package.exists(path)) << path;
}

// The first frame's caption font is small and carries every character of the caption.
TEST_F(BakedNames, TheSpinnerCaptionFontCarriesItsCaptionOnASmallPage) {
    const auto font = platform::BitmapFont::fromFile((package.root() / core::StartupFiles::titleFont).string());
    // Each char is taken as one code point, which holds only while the caption is plain ASCII.
    for (const char* c = core::StartupFiles::spinnerCaption; *c; ++c)
        EXPECT_TRUE(font->glyphTexture(static_cast<char32_t>(*c))) << "'" << *c << "'";
    const auto page = font->glyphTexture(U'L')->pixels();
    // The limit is on area, not on each side: 1024 x 256 is 262144 pixels and passes, 1024 x 512
    // is 524288 and fails.
    EXPECT_LE(page->width() * page->height(), 512 * 512);
}

TEST_F(BakedNames, TheGuiSetHoldsWhatTheGameAsksOfIt) {
    platform::AssetStore gui(log, fonts);
    load(gui, core::GUIAssets());
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    EXPECT_TRUE(gui.getFont("Calibri"));
    EXPECT_TRUE(fonts->find("Calibri"));
    // The whole title font, which takes the stage's name "WiGuru_2" over from the spinner's
    // small caption font.
    ASSERT_TRUE(gui.getFont(core::StartupFiles::titleFontName));
    // A Cyrillic letter tells the whole font from one cut down to a Latin caption.
    EXPECT_TRUE(gui.getFont(core::StartupFiles::titleFontName)->glyphTexture(U'Ж'));
    EXPECT_TRUE(gui.getAtlas("menu_0"));
    EXPECT_TRUE(gui.getAtlas("menu_1"));
    EXPECT_TRUE(gui.getSound("music_in_main_screen"));
    EXPECT_TRUE(gui.getBytes("magic_box"));
    EXPECT_TRUE(gui.getTexture("background_menu"));
    for (const auto color : {Names::BLUE, Names::GREEN, Names::RED, Names::YELLOW, Names::PURPLE}) {
        const auto source = core::itemTextureSourceOf(Names::PIECE, color);
        // Stops the test here because the next line dereferences the source.
        ASSERT_TRUE(source);
        EXPECT_TRUE(gui.getTexture(source->texture)) << source->texture;
    }
    for (const char* name : {"starter_open", "starter_current", "starter_close", "level_star", "level_noStar", "logo"})
        EXPECT_TRUE(gui.getTexture(name)) << name;
}

TEST_F(BakedNames, TheLevelSetHoldsWhatTheBoardAndTheSoundsAskOfIt) {
    platform::AssetStore level(log, fonts);
    load(level, core::LevelAssets());
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    for (const char* atlas : {"items", "animations", "paint"}) EXPECT_TRUE(level.getAtlas(atlas)) << atlas;
    EXPECT_TRUE(level.getFont("WiGuru_2_Stroke"));
    for (const auto& config : core::particleConfigNames()) {
        const auto xml = level.getXml(config);
        ASSERT_TRUE(xml) << config;
        // Finding the XML is not enough: its root element must be that of a particle
        // configuration.
        EXPECT_EQ(xml->rootName(), "particleEmitterConfig") << config;
    }
    // The key is the helper's name plus a suffix, for example "dogHBZip".
    for (const char* helper : {"dog", "raccoon", "turtle"})
        EXPECT_TRUE(level.getBytes(std::string(helper) + "HBZip")) << helper;
    // The list comes from the sound manager itself, so an effect added there is checked without a
    // change here.
    for (const auto& effect : gui::Sound_Manager::levelEffects())
        EXPECT_TRUE(level.getSound(effect.asset)) << effect.field << " from " << effect.asset;
    for (const char* track : {"music_in_level_1", "music_win"}) EXPECT_TRUE(level.getSound(track)) << track;
    // Five colours by two kinds give ten lookups; the pieces of the same colours are looked up in
    // the GUI set instead.
    for (const auto color : {Names::BLUE, Names::GREEN, Names::RED, Names::YELLOW, Names::PURPLE})
        for (const auto kind : {Names::BALLOON, Names::PAINT}) {
            const auto source = core::itemTextureSourceOf(kind, color);
            ASSERT_TRUE(source);
            EXPECT_TRUE(level.getTexture(source->texture)) << source->texture;
        }
}

TEST_F(BakedNames, EveryNameOfTheTextureTableIsInItsSet) {
    platform::AssetStore gui(log, fonts), level(log, fonts);
    load(gui, core::GUIAssets());
    load(level, core::LevelAssets());
    for (const char* asked : {"tile", "tile_second", "blocker", "nailed", "frozen", "spoiled_sound", "bubble",
                              "background", "boxes_panel", "background_scores", "background_steps",
                              "button_settings", "background_widget", "steps", "rocket_sound", "dynamite_sound",
                              "magnet", "rainbow_bomb_sound", "mixer_sound"}) {
        const auto source = core::textureSourceOf(asked);
        ASSERT_TRUE(source) << asked;
        // The table's own choice of set is tested too: a texture baked only into the other set
        // fails.
        const auto& set = source->set == core::AssetSet::GUI ? gui : level;
        EXPECT_TRUE(set.getTexture(source->texture)) << asked << " -> " << source->texture;
    }
}

} // namespace
