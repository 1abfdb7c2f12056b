// The game root started headless over the baked assets, frame by frame on virtual time: what the
// first second shows, the start gate through the game's own hooks, the back key before and after
// it, and the spinner outliving an emptied frame clock.

#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/AssetsLoader.h"
#include "app/Game.h"
#include "app/GameFeatures.h"
#include "app/LogoFiles.h"
#include "app/Main.h"
#include "app/Preloader.h"
#include "app/SpinnerFiles.h"
#include "internetServices/Server.h"
#include "internetServices/UserData.h"
#include "platform/animation/Juggler.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/runtime/FileRoot.h"
#include "platform/shell/Application.h"
#include "platform/timeline/TimelineBundle.h"
#include "platform/timeline/TimelineConverter.h"
#include "startup/BakedAssets.h"

namespace {

namespace fs = std::filesystem;

// A font read on a start-up thread comes with its shrunk glyphs: once a renderer has let its page
// go, small text on the main thread decodes nothing.
void expectShrunkGlyphsMade(const platform::BitmapFont& font) {
    const auto drawn = std::find_if(font.metrics().glyphs().begin(), font.metrics().glyphs().end(),
                                    [](const auto& glyph) { return glyph.second.width > 0 && glyph.second.height > 0; });
    ASSERT_NE(drawn, font.metrics().glyphs().end());
    const platform::TexturePixels& page = *font.glyphTexture(drawn->first)->pixels();
    page.releaseRgba();
    EXPECT_NE(font.glyphTexture(drawn->first, 0.25f), font.glyphTexture(drawn->first)) << "a shrunk copy";
    EXPECT_FALSE(page.holdsRgba()) << "the page was decoded again for it";
}

// The gate's and the location's seams as one recorder a test plugs in over the game's own.
class StartUpRecorder : public app::StartUpHooks, public internetServices::LocationStep {
public:
    void plugInto(app::Game& game) {
        game.hooks = this;
        game.server().setSteps({this, nullptr, nullptr});
    }

    void buildResourceBar() override { ++bars; }
    void openMainMenu() override {
        ++menus;
        if (onMenu) onMenu();
    }
    void loadHeaders() override { ++headers; }
    void loadIcons() override { ++icons; }
    void loadLocation() override { ++locationLoads; }
    bool isMapForemost() const override { return false; }

    int bars = 0, menus = 0, headers = 0, icons = 0, locationLoads = 0;
    std::function<void()> onMenu;
};

class GameStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (!startup_test::hasBakedAssets()) GTEST_SKIP() << "no baked assets in " << startup_test::bakedFolder();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        storage = fs::temp_directory_path() / ("startup-game-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(storage);
        options.headless = true;
        options.size = {540, 960};
        options.storageFolder = storage.string();
        options.startWallMillis = 1'800'000'000'000;
        options.assetsFolder = startup_test::bakedFolder().string();
        // A script makes every frame 1/60 s of virtual time; the frames here are run one by one.
        fs::create_directories(storage);
        options.scriptFile = (storage / "script.txt").string();
        std::ofstream(options.scriptFile) << "quit\n";
        app = std::make_unique<platform::Application>(options);
        main.onStart(*app);
        game = main.game();
    }
    void TearDown() override {
        if (app) main.onStop();
        app.reset();
        if (!storage.empty()) fs::remove_all(storage);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) app->runFrame();
    }

    // The shot's pixel as 0xRRGGBB.
    static std::uint32_t pixel(const platform::TexturePixels& shot, int x, int y) {
        const auto* p = &shot.rgba()[(static_cast<std::size_t>(y) * shot.width() + x) * 4];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    // How many pixels of a rectangle differ from the background.
    static int notBlue(const platform::TexturePixels& shot, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += pixel(shot, x, y) != app::Game::kBackgroundColor;
        return count;
    }

    fs::path storage;
    platform::LaunchOptions options;
    StartUpRecorder recorder; // outlives the game
    std::unique_ptr<platform::Application> app;
    app::Main main;
    app::Game* game = nullptr;
};

TEST_F(GameStart, StartsToTheLogoTheCreditsAndTheSpinnerOverTheBlueBackground) {
    EXPECT_EQ(main.STG, &app->stage());
    EXPECT_EQ(game->realWidth(), 1080);
    EXPECT_DOUBLE_EQ(game->layoutScale(), 0.5);
    EXPECT_FALSE(game->mapStage->visible());
    EXPECT_FALSE(game->levelStage->visible());
    EXPECT_TRUE(game->menuStage->visible());
    EXPECT_EQ(game->currentScreenName(), "logo");
    recorder.plugInto(*game);

    frames(60);
    EXPECT_TRUE(game->isAssetsLoaded());
    // The online start-up followed: the record is on disk, and offline the location loads.
    EXPECT_TRUE(fs::exists(storage / "configurators" / "user"));
    EXPECT_TRUE(game->userData().userData.contains("payInfo"));
    frames(300);
    EXPECT_EQ(recorder.locationLoads, 1);
    game->timelines().finishAll();
    ASSERT_TRUE(game->magicBoxBundle());
    EXPECT_TRUE(game->magicBoxBundle()->hasTimeline("magic_box"));
    EXPECT_FALSE(game->isMapLoaded());
    EXPECT_TRUE(game->isFirstTime());
    EXPECT_TRUE(game->showsLogo());
    EXPECT_EQ(main.currentScreenName(), "logo");

    // The shot stays in the build tree for a person to look at.
    const std::string path = std::string(CHAINPAW_BINARY_DIR) + "/tests/startup/start_up_shot.png";
    app->saveFrame(path);
    const auto shot = platform::Texture::fromPngFile(path)->pixels();
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);
    EXPECT_EQ(pixel(*shot, 2, 2), app::Game::kBackgroundColor);
    EXPECT_EQ(pixel(*shot, 537, 957), app::Game::kBackgroundColor);
    EXPECT_GT(notBlue(*shot, 100, 96, 440, 300), 2000) << "the logo, from y 192 in layout";
    EXPECT_GT(notBlue(*shot, 27, 900, 513, 950), 500) << "the credit lines, from y 1800 in layout";
    EXPECT_GT(notBlue(*shot, 190, 400, 350, 560), 1000) << "the spinner's ring and paw";
    EXPECT_GT(notBlue(*shot, 150, 560, 390, 585), 100) << "\"Loading...\"";
}

// The entry object reads the logo's files (its picture, the credits' font) and the spinner's (its
// pictures, the caption's font) on threads of their own while the window opens; the first frame,
// and the frame once the spinner has faded in, show them as a start that reads them itself does.
TEST_F(GameStart, TheFilesReadWhileTheWindowOpensShowTheSameFirstFrames) {
    const auto frameAfter = [this](int count, const std::string& name) {
        frames(count);
        const std::string path = (storage / name).string();
        app->saveFrame(path);
        const auto pixels = platform::Texture::fromPngFile(path)->pixels();
        const auto rgba = pixels->rgba();
        return std::vector<std::uint8_t>(rgba.begin(), rgba.end());
    };
    const int spinnerIn = static_cast<int>(app::AssetsLoader::kFadeSeconds * 60) + 2;
    const std::vector<std::uint8_t> firstReadAtStart = frameAfter(1, "read_at_start.png");
    const std::vector<std::uint8_t> spinnerReadAtStart = frameAfter(spinnerIn, "spinner_read_at_start.png");
    main.onStop();
    app.reset();

    app = std::make_unique<platform::Application>(options, &main); // onLaunch, then the output
    main.onStart(*app);
    game = main.game();
    const std::vector<std::uint8_t> firstReadAhead = frameAfter(1, "read_ahead.png");
    const std::vector<std::uint8_t> spinnerReadAhead = frameAfter(spinnerIn, "spinner_read_ahead.png");
    EXPECT_TRUE(game->showsLogo());
    EXPECT_TRUE(firstReadAhead == firstReadAtStart) << "the first frame differs";
    EXPECT_TRUE(spinnerReadAhead == spinnerReadAtStart) << "the frame with the spinner differs";
}

TEST(LogoFilesTest, ThePackageGivesTheLogoAndTheFontAndAnEmptyFolderSaysWhatIsMissing) {
    if (!startup_test::hasBakedAssets()) GTEST_SKIP() << "no baked assets in " << startup_test::bakedFolder();
    const app::LogoFiles baked = app::LogoFiles::read(platform::FileRoot(startup_test::bakedFolder(), true));
    ASSERT_TRUE(baked.logo);
    EXPECT_GT(baked.logo->width(), 0.0f);
    ASSERT_TRUE(baked.creditsFont);
    expectShrunkGlyphsMade(*baked.creditsFont);
    EXPECT_TRUE(baked.problems.empty());

    const fs::path empty = fs::temp_directory_path() / ("logo-files-empty-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    const app::LogoFiles none = app::LogoFiles::read(platform::FileRoot(empty, true));
    fs::remove_all(empty);
    EXPECT_FALSE(none.logo);
    EXPECT_FALSE(none.creditsFont);
    ASSERT_EQ(none.problems.size(), 2u);
    EXPECT_NE(none.problems[0].find("logo: no picture"), std::string::npos) << none.problems[0];
    EXPECT_NE(none.problems[1].find("credits: no body font"), std::string::npos) << none.problems[1];
}

TEST(SpinnerFilesTest, ThePackageGivesThePicturesAndTheFontAndAnEmptyFolderSaysWhatIsMissing) {
    if (!startup_test::hasBakedAssets()) GTEST_SKIP() << "no baked assets in " << startup_test::bakedFolder();
    const app::SpinnerFiles baked = app::SpinnerFiles::read(platform::FileRoot(startup_test::bakedFolder(), true));
    ASSERT_TRUE(baked.gradient);
    ASSERT_TRUE(baked.footprint);
    EXPECT_GT(baked.gradient->width(), 0.0f);
    EXPECT_GT(baked.footprint->width(), 0.0f);
    ASSERT_TRUE(baked.titleFont);
    expectShrunkGlyphsMade(*baked.titleFont);
    EXPECT_TRUE(baked.problems.empty());

    const fs::path empty = fs::temp_directory_path() / ("spinner-files-empty-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    const app::SpinnerFiles none = app::SpinnerFiles::read(platform::FileRoot(empty, true));
    fs::remove_all(empty);
    EXPECT_FALSE(none.gradient);
    EXPECT_FALSE(none.footprint);
    EXPECT_FALSE(none.titleFont);
    ASSERT_EQ(none.problems.size(), 3u);
    EXPECT_NE(none.problems[0].find("spinner: no picture"), std::string::npos) << none.problems[0];
    EXPECT_NE(none.problems[1].find("spinner: no picture"), std::string::npos) << none.problems[1];
    EXPECT_NE(none.problems[2].find("spinner: no title font"), std::string::npos) << none.problems[2];
}

TEST_F(GameStart, OnVirtualTimeTheAssetSetsLoadByFileCountNotByRealMilliseconds) {
    // A frame's share of a load must not depend on how fast the machine is, or the same script
    // would show other frames under load.
    for (const platform::AssetStore* set : {&game->assets().assetsGUI, &game->assets().assetsLocation,
                                            &game->assets().assetsLevel})
        EXPECT_LE(set->budget().millisPerFrame, 0.0);
}

TEST_F(GameStart, AScreenWaitingForTheSocialLoginHearsFBConnectedOnceThroughItsLatestRegistration) {
    gui::SocialAccountSeam& social = game->features().social();
    int first = 0, second = 0, other = 0;
    social.listenConnected("menu", [&] { ++first; });
    social.listenConnected("menu", [&] { ++second; }); // replaces the first
    social.listenConnected("settings", [&] { ++other; });
    const internetServices::ServerEvent connected{internetServices::ServerEvent::FB_CONNECTED};
    game->server().dis.dispatchEvent(connected);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 1);
    social.listenConnected("menu", nullptr);
    game->server().dis.dispatchEvent(connected);
    EXPECT_EQ(second, 1) << "a dropped registration hears nothing";
    EXPECT_EQ(other, 2);
}

TEST_F(GameStart, TheGateOpensTheMenuOnceAfterTheFirstMapAndHandsTheBackKeyToTheRouting) {
    recorder.plugInto(*game); // the first map build is played by hand below
    recorder.onMenu = [&] { game->native().curScreen = "menu"; };
    frames(60);
    ASSERT_TRUE(game->isAssetsLoaded());
    EXPECT_FALSE(game->native().initialized()) << "no back-key handling before the gate";
    game->userData().userData["music"] = false; // the gate sets the volumes from the record
    game->onFirstMapBuild();
    EXPECT_TRUE(game->showsLogo()) << "the logo stays up its time, however fast the start";
    EXPECT_TRUE(game->isFirstTime());

    frames(int(app::StartGate::kLogoSeconds * 60) - 60 + 1);
    EXPECT_FALSE(game->showsLogo());
    EXPECT_FALSE(game->isFirstTime());
    EXPECT_TRUE(game->native().initialized());
    EXPECT_EQ(recorder.bars, 1);
    EXPECT_EQ(recorder.headers + recorder.icons, 2);
    EXPECT_DOUBLE_EQ(game->sound_handler.volume_adjust_FX(), 0.3);
    EXPECT_DOUBLE_EQ(game->sound_handler.volume_adjust_music(), 0.0);
    EXPECT_EQ(recorder.menus, 0) << "the menu waits for the spinner to fade";
    EXPECT_EQ(main.currentScreenName(), "");

    frames(31);
    EXPECT_EQ(recorder.menus, 1);
    EXPECT_FALSE(game->assets().preloader().visible());
    EXPECT_EQ(main.currentScreenName(), "menu");

    game->start(); // a later map rebuild
    frames(31);
    EXPECT_EQ(recorder.menus, 1);
    EXPECT_EQ(recorder.bars, 1);

    main.onBack();
    EXPECT_FALSE(app->hasQuit()) << "the routing has the back key now";
}

TEST_F(GameStart, BeforeTheGateTheBackKeyLeavesTheApplication) {
    frames(5);
    main.onBack();
    EXPECT_TRUE(app->hasQuit());
}

TEST_F(GameStart, TheSpinnerKeepsTurningAndFadingWhenTheFrameClockIsEmptied) {
    frames(10);
    auto& spinner = game->assets().preloader();
    app->juggler().purge(); // what a level's tear-down does
    const float mask = spinner.maskRotation();
    const float gradient = spinner.gradientRotation();
    const auto tint = spinner.tint();
    bool faded = false;
    game->assets().unloading([&] { faded = true; });
    frames(31);
    EXPECT_NE(spinner.maskRotation(), mask);
    EXPECT_NE(spinner.gradientRotation(), gradient);
    EXPECT_NE(spinner.tint(), tint);
    EXPECT_TRUE(faded);
    EXPECT_FALSE(spinner.visible());
}

TEST_F(GameStart, ScriptPointsMapOntoTheScaledStage) {
    const auto p = main.layoutToStage({1080, 1920});
    EXPECT_FLOAT_EQ(p.x, 540.0f);
    EXPECT_FLOAT_EQ(p.y, 960.0f);
}

} // namespace
