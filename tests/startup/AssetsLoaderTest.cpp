// The asset sets and the spinner over the baked assets: the GUI set's completion, the level set
// with its header files, and the spinner's fades on the lasting clock.

#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AssetsLoader.h"
#include "app/Preloader.h"
#include "gui/Sound_Manager.h"
#include "kit/FakeAudio.h"
#include "platform/animation/Juggler.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/PngCodec.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SoundPlayer.h"
#include "startup/BakedAssets.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Builds a loader over the baked package and a private folder of its own for each test, and moves
// time by hand. Nothing loads or fades unless a test runs frames, so a test starts something, runs
// frames and then looks at the sets, the spinner or the collected warnings.
class AssetsLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body but not TearDown, which must therefore cope
        // with a loader that was never made.
        if (!startup_test::hasBakedAssets()) GTEST_SKIP() << "no baked assets in " << startup_test::bakedFolder();
        fs::remove_all(storage);
        fs::create_directories(storage);
        // Warnings are collected so that tests can count them: a clean load expects none, and a
        // missing file is expected to leave one.
        log.setSink([this](platform::LogLevel level, const std::string& line) {
            if (level >= platform::LogLevel::Warn) warnings.push_back(line);
        });
        // Another child on the stage, so that the spinner being the last child says something
        // about its place.
        mainStage->addChild(std::make_shared<platform::Quad>(10.0f, 10.0f));
        loader = std::make_unique<app::AssetsLoader>(app::AssetsLoader::Context{
            .log = log,
            .fonts = fonts,
            .package = package,
            .privateFolder = privateFolder,
            .mainStage = *mainStage,
            .lastingClock = *clock,
            .layout = {.layoutScale = 0.5, .realWidth = 1441, .realHeight = 1920},
            // Files a frame as on virtual time, so a busy machine loads them at the same frames.
            .budget = {.filesPerFrame = 4, .millisPerFrame = 0},
        });
    }
    void TearDown() override {
        // The loader goes first, while the clock, stage, folders and log it was given still exist.
        // Purging the clock then drops whatever animation is left on it.
        loader.reset();
        clock->purge();
        if (!storage.empty()) fs::remove_all(storage);
    }

    // Runs frames of 1/60 s until `done` or a frame limit.
    void runUntil(const std::function<bool()>& done, int frames = 600) {
        // The default limit is 600 frames, or ten seconds of the clock's time. Reaching it is no
        // failure here, so callers must check afterwards that what they waited for has happened.
        for (int i = 0; i < frames && !done(); ++i) frame();
    }
    // One frame moves the clock and then the loader, so fades and file loading advance in step and
    // do not depend on real time.
    void frame() {
        clock->advanceTime(1.0 / 60);
        loader->advance();
    }
    void seconds(double s) {
        // The added half rounds to the nearest frame. Without it a product that falls just under a
        // whole number would lose a frame; 0.25 s gives 15 frames and 0.2 s gives 12.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) frame();
    }

    void writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        // A failed assertion in a helper returns from the helper only, so the test that called it
        // carries on.
        ASSERT_TRUE(privateFolder.write(relative, bytes));
    }
    void writeFile(const std::string& relative, const std::string& text) { ASSERT_TRUE(privateFolder.write(relative, text)); }
    // Two by two pixels of four bytes make the 16 bytes. Tests also write this PNG under .jpg
    // names and expect a texture, so the loading must go by the content and not by the extension.
    static std::vector<std::uint8_t> picture() { return platform::encodePng(2, 2, std::vector<std::uint8_t>(16, 200)); }

    // A location set holding a level file with this header.
    void addLevel(int level, const json& header) {
        // loadLevel finds the level's header in the location set under this name, so the level
        // must be added before loading starts.
        loader->assetsLocation.addJson("level_" + std::to_string(level),
                                       std::make_shared<const json>(json{{"level", json::object()}, {"header", header}}));
    }

    // Named before the folders that stand on it, so the private folder is built on this path.
    fs::path storage = fs::temp_directory_path() /
                       ("startup-loader-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                        "-" + std::to_string(::getpid()));
    platform::Log log;
    std::vector<std::string> warnings;
    std::shared_ptr<platform::FontRegistry> fonts = std::make_shared<platform::FontRegistry>();
    platform::FileRoot package{startup_test::bakedFolder(), true};
    platform::FileRoot privateFolder{storage, false};
    std::shared_ptr<platform::Sprite> mainStage = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Juggler> clock = std::make_shared<platform::Juggler>();
    // A pointer, so that SetUp can build it once the storage folder exists and TearDown can
    // release it before the other members.
    std::unique_ptr<app::AssetsLoader> loader;
};

TEST_F(AssetsLoaderTest, TheGuiSetCompletesOnceAndHandsTheMysteryBoxBundleOn) {
    int afters = 0;
    std::size_t bundleBytes = 0;
    // Set before loadGUI, because the bundle is handed on during that load, ahead of the
    // completion callback.
    loader->setBundleConverter([&](const std::vector<std::uint8_t>& bytes) {
        EXPECT_EQ(afters, 0) << "the conversion starts before `after`";
        bundleBytes = bytes.size();
    });
    loader->loadGUI([&] { ++afters; });
    EXPECT_EQ(afters, 0) << "loading takes frames";
    runUntil([&] { return afters > 0; });
    // Half a second of further frames gives a wrongly repeated completion the chance to show up in
    // the count.
    seconds(0.5);
    EXPECT_EQ(afters, 1);
    EXPECT_GT(bundleBytes, 0u);
    EXPECT_TRUE(loader->assetsGUI.getAtlas("menu_0"));
    EXPECT_TRUE(fonts->find("Calibri"));
    EXPECT_TRUE(fonts->find("WiGuru_2")) << "made with the loader, the spinner registers the title font";
    // The message is evaluated only when the check fails, that is when there is a first warning to
    // print.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AssetsLoaderTest, ALevelWithItsOwnBackgroundLoadsItsThreeHeaderFiles) {
    // The folder number is the second argument of loadLevel, and the file names come from the
    // level's header, with .jpg for the background and .zip for the other two.
    writeFile("map/location_2/headers/bg_7.jpg", picture());
    writeFile("map/location_2/headers/pr_7.zip", std::string("progress"));
    writeFile("map/location_2/headers/ac_7.zip", std::string("action"));
    addLevel(57, {{"h_type", 1}, {"bgr", {{"name", "bg_7"}}}, {"progress", {{"name", "pr_7"}}},
                  {"action", {{"name", "ac_7"}}}});
    int sharedReads = 0;
    // Counts reads of the shared header list. The level's own background exists, so the loader has
    // no reason to ask for it.
    loader->setSignedFileReader([&](const std::string&) -> std::optional<json> {
        ++sharedReads;
        return std::nullopt;
    });

    bool loaded = false;
    loader->loadLevel(57, 2, [&] { loaded = true; });
    runUntil([&] { return loaded; });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sharedReads, 0);
    EXPECT_EQ(loader->lastHeaderFiles().size(), 3u);
    EXPECT_TRUE(loader->assetsLevel.getTexture("h_background"));
    ASSERT_TRUE(loader->assetsLevel.getBytes("h_progress"));
    // The eight bytes are the text "progress" as written above: the archive is stored as it came
    // and is not opened by the loading.
    EXPECT_EQ(loader->assetsLevel.getBytes("h_progress")->size(), 8u);
    EXPECT_TRUE(loader->assetsLevel.getBytes("h_action"));
    EXPECT_TRUE(loader->assetsLevel.getAtlas("items"));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AssetsLoaderTest, ALevelWithoutItsBackgroundTakesTheSharedHeaderOfItsTypeWithParticles) {
    const std::string folder = "map/location_0/headers/";
    writeFile(folder + "headers", std::string("signed"));
    writeFile(folder + "forest.jpg", picture());
    writeFile(folder + "forest_p.zip", std::string("p"));
    writeFile(folder + "forest_a.zip", std::string("a"));
    writeFile(folder + "leaves.png", picture());
    writeFile(folder + "leaves.pex", std::string("<particleEmitterConfig/>"));
    // No file is called "gone", so the loader turns to the shared list. The type is a string here
    // and a number in the other levels, and both forms have to work, since the shared list is
    // keyed by text.
    addLevel(3, {{"h_type", "1"}, {"bgr", {{"name", "gone"}}}, {"progress", {{"name", "gone"}}},
                 {"action", {{"name", "gone"}}}});
    std::string readPath;
    loader->setSignedFileReader([&](const std::string& path) -> std::optional<json> {
        readPath = path;
        return json{{"1", {{"bgr", {{"name", "forest"}}}, {"progress", {{"name", "forest_p"}}},
                           {"action", {{"name", "forest_a"}}}, {"ps", {{"name", "leaves"}}}}}};
    });

    bool loaded = false;
    loader->loadLevel(3, 0, [&] { loaded = true; });
    runUntil([&] { return loaded; });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(readPath, folder + "headers");
    // The background, progress and action files, and two more for the particles: the picture and
    // its .pex description.
    EXPECT_EQ(loader->lastHeaderFiles().size(), 5u);
    EXPECT_TRUE(loader->assetsLevel.getTexture("h_background"));
    EXPECT_TRUE(loader->assetsLevel.getTexture("h_part"));
    ASSERT_TRUE(loader->assetsLevel.getXml("h_pex"));
    EXPECT_EQ(loader->assetsLevel.getXml("h_pex")->rootName(), "particleEmitterConfig");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AssetsLoaderTest, MissingHeaderFilesAreSkippedAndTheLevelGoesOn) {
    // None of these files is written and no reader for the shared list is set, so both ways of
    // finding a header fail.
    addLevel(8, {{"h_type", 4}, {"bgr", {{"name", "bg_8"}}}, {"progress", {{"name", "pr_8"}}},
                 {"action", {{"name", "ac_8"}}}});
    bool loaded = false;
    loader->loadLevel(8, 1, [&] { loaded = true; });
    runUntil([&] { return loaded; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loader->lastHeaderFiles().size(), 3u) << "with no shared set the level keeps its own names";
    EXPECT_FALSE(loader->assetsLevel.getTexture("h_background"));
    EXPECT_TRUE(loader->assetsLevel.getAtlas("items"));
    // One warning for each of the three missing files, and none of them stops the level from
    // completing.
    EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(AssetsLoaderTest, ALevelWithoutParticlesKeepsTheLastLevelsParticleFiles) {
    const std::string folder = "map/location_0/headers/";
    for (const char* file : {"bg_1.jpg", "bg_2.jpg", "fire.png"}) writeFile(folder + file, picture());
    for (const char* file : {"p.zip", "a.zip"}) writeFile(folder + file, std::string("zip"));
    writeFile(folder + "fire.pex", std::string("<particleEmitterConfig/>"));
    // Both levels share the progress and action files, and differ in their background and in
    // whether they name particles in `ps`.
    const json files = {{"progress", {{"name", "p"}}}, {"action", {{"name", "a"}}}};
    json withParticles = files, without = files;
    withParticles["bgr"] = {{"name", "bg_1"}};
    withParticles["ps"] = {{"name", "fire"}};
    without["bgr"] = {{"name", "bg_2"}};
    addLevel(1, withParticles);
    addLevel(2, without);

    int loads = 0;
    loader->loadLevel(1, 0, [&] { ++loads; });
    runUntil([&] { return loads == 1; });
    const auto firstBackground = loader->assetsLevel.getTexture("h_background");
    // Kept to compare with the texture found after the second load: it must be the same object,
    // not an equal one loaded again.
    const auto part = loader->assetsLevel.getTexture("h_part");
    ASSERT_TRUE(part);
    loader->loadLevel(2, 0, [&] { ++loads; });
    runUntil([&] { return loads == 2; });
    ASSERT_EQ(loads, 2);
    // The second level names no particles, so only three files are listed, yet h_part and h_pex
    // from the first level stay in the set. Code that uses them cannot take their presence as a
    // sign that the current level has particles.
    EXPECT_EQ(loader->lastHeaderFiles().size(), 3u);
    EXPECT_NE(loader->assetsLevel.getTexture("h_background"), firstBackground) << "loaded again under its name";
    EXPECT_EQ(loader->assetsLevel.getTexture("h_part"), part);
    EXPECT_TRUE(loader->assetsLevel.getXml("h_pex"));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The level's sounds arrive first and are decoded, a few a frame, in the frames the rest of the
// set loads in: the frame that builds the board at the load's end decodes none.
TEST_F(AssetsLoaderTest, TheLevelSoundsAreDecodedInTheFramesOfTheLoadBeforeItEnds) {
    // No header is given, so only the level's common set is loaded, which is where the sounds come
    // from.
    loader->assetsLocation.addJson("level_4", std::make_shared<const json>(json{{"level", json::object()}}));
    kit_test::AudioRecord record;
    platform::SoundPlayer player{std::make_unique<kit_test::FakeAudio>(record), log};
    gui::Sound_Manager sound{player, log};
    int storedFrames = 0;
    bool loaded = false;
    // The first callback marks the end of the load. The second is called repeatedly while the load
    // is still going on, and each call gives the sound manager a small share of the decoding.
    loader->loadLevel(
        4, 0, [&] { loaded = true; },
        [&] {
            ++storedFrames;
            sound.prepare_sounds(loader->assetsLevel, 2);
        });
    runUntil([&] { return loaded; });
    ASSERT_TRUE(loaded);
    // More than one call shows that the decoding was spread over frames and not done in a single
    // one.
    EXPECT_GT(storedFrames, 1);
    // Noted before load_sounds, which must find the effects already decoded and so leave the count
    // where it is. A higher count would mean decoding in the frame that builds the board.
    const int prepared = record.effectLoads;
    EXPECT_GT(prepared, 0);
    sound.load_sounds(loader->assetsLevel);
    EXPECT_EQ(record.effectLoads, prepared) << "left for the build";
    // An unchanged count alone could also mean that some effect was never loaded, so each one is
    // looked up as well.
    for (const auto& effect : gui::Sound_Manager::levelEffects())
        EXPECT_TRUE(sound.hasEffect(effect.field)) << effect.field;
}

TEST_F(AssetsLoaderTest, ALevelWithoutAHeaderStillLoadsItsSetAndGoesOn) {
    loader->assetsLocation.addJson("level_4", std::make_shared<const json>(json{{"level", json::object()}}));
    bool loaded = false;
    loader->loadLevel(4, 0, [&] { loaded = true; });
    runUntil([&] { return loaded; });
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(loader->lastHeaderFiles().empty());
    // The absent header is reported once. With no names to go on there are no header files to try,
    // so no further warnings follow.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no `header`"), std::string::npos) << warnings[0];
}

TEST_F(AssetsLoaderTest, LoadingCentresTheSpinnerOnTopAndFadesItIn) {
    auto& spinner = loader->preloader();
    EXPECT_FALSE(spinner.visible());
    bool shown = false;
    // Makes the spinner visible at once but at alpha 0, and calls back only when the fade is
    // complete.
    loader->loading([&] { shown = true; });
    EXPECT_TRUE(spinner.visible());
    EXPECT_FLOAT_EQ(spinner.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(spinner.x(), 720.0f); // 1441 / 2, an integer half
    EXPECT_FLOAT_EQ(spinner.y(), 960.0f);
    // Children are drawn in list order, so the last one lies on top.
    EXPECT_EQ(mainStage->getChildIndex(&spinner), mainStage->numChildren() - 1);

    // Fifteen frames are too few for the callback and thirty are enough, so the fade ends after
    // 0.25 s and by 0.5 s.
    seconds(0.25);
    EXPECT_FALSE(shown);
    seconds(0.25);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(spinner.alpha(), 1.0f);

    // Something added later is on top until the next `loading` moves the spinner up again.
    mainStage->addChild(std::make_shared<platform::Quad>(5.0f, 5.0f));
    bool hidden = false;
    loader->unloading([&] { hidden = true; });
    seconds(0.5);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(spinner.visible());
    // Hiding does not take the spinner off the stage, so the next loading has to move it above
    // whatever was added meanwhile.
    EXPECT_EQ(spinner.parent(), mainStage.get()) << "the hidden spinner stays in mainStage";
    loader->loading();
    EXPECT_EQ(mainStage->getChildIndex(&spinner), mainStage->numChildren() - 1);
}

TEST_F(AssetsLoaderTest, ALoadingBegunWhileTheSpinnerFadesOutKeepsItShown) {
    loader->loading();
    seconds(0.5);
    // Both callbacks raise the same counter, so 2 means that the fade-out which was cut short
    // still called its own.
    int afters = 0;
    loader->unloading([&] { ++afters; });
    // Stops partway through the fade-out, with the spinner still partly shown, before the new
    // loading begins.
    seconds(0.2);
    loader->loading([&] { ++afters; });
    // Long enough for the new fade-in to finish, and also for the old fade-out to have run to its
    // end. Had that one kept running it would have hidden the spinner by now.
    seconds(0.6);
    EXPECT_EQ(afters, 2) << "both callers go on";
    EXPECT_TRUE(loader->preloader().visible());
    EXPECT_FLOAT_EQ(loader->preloader().alpha(), 1.0f);
}

TEST_F(AssetsLoaderTest, TheSpinnerTurnsAndTintsOnItsClockWhetherShownOrNot) {
    auto& spinner = loader->preloader();
    ASSERT_FALSE(spinner.visible());
    seconds(0.25);
    // A quarter turn in 0.25 s is one full turn a second. The gradient goes the other way at two
    // thirds of that speed, 240 degrees a second. The tolerance allows for rounding over the 15
    // frames.
    EXPECT_NEAR(spinner.maskRotation(), 90.0f, 0.5f);
    EXPECT_NEAR(spinner.gradientRotation(), -60.0f, 0.5f);
    // Taken early in the change from dark red to gold. Differing from both ends shows that the
    // tint moves gradually and does not jump.
    const auto quarter = spinner.tint();
    seconds(1.25); // 1.5 s: the tint has reached gold
    EXPECT_EQ(spinner.tint(), app::Preloader::kGoldTint);
    // Three seconds in all since the start: 1.5 s towards gold and 1.5 s back, which is one whole
    // cycle of the tint.
    seconds(1.5); // and is back to the dark red
    EXPECT_EQ(spinner.tint(), app::Preloader::kDarkTint);
    EXPECT_NE(quarter, app::Preloader::kDarkTint);
    EXPECT_NE(quarter, app::Preloader::kGoldTint);
}

} // namespace
