/*
 * Runs the whole application without a window, on a virtual clock, and checks the contract between
 * the shell and a game. A recording game notes each hook it receives, with the frame or rate at
 * that moment, while a script file written for the test supplies input, waits, expectations and
 * screenshots. The tests cover launch and start order, timers against frames, input, focus
 * changes, failures that must stop the game before they leave run, and how options, settings and
 * the frame log take effect. Frames last 1/60 s of virtual time, so frame numbers and clock
 * readings can be compared with computed values.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShellFixtures.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/SoundPlayer.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/shell/Application.h"
#include "platform/shell/FrameLog.h"
#include "platform/shell/GameHooks.h"
#include "platform/shell/ScriptError.h"

using namespace platform;

namespace {

// A game that records what the shell tells it. Layout maps to the stage at a quarter size.
class RecordingGame : public GameHooks {
public:
    // Filled in the order of the calls, so comparing the whole list checks their order and that
    // nothing else was called.
    std::vector<std::string> events;
    uint64_t timerFrame = 0;
    // Starts at a value no elapsed time can have, so a timer that did not fire is not mistaken for
    // one that fired at time zero.
    double jugglerTimeAtTimer = -1;
    std::shared_ptr<Quad> target;
    // Set in onStart and null before that. The hooks for back, activate and deactivate read
    // through it, while onLaunch, which comes earlier, does not use it.
    Application* app = nullptr;

    void onLaunch(const LaunchOptions& options, const FileRoot& package) override {
        events.push_back("launch " + options.screen + " from " + package.root().filename().string());
    }
    void onStart(Application& application) override {
        app = &application;
        events.push_back("start");
        application.timers().after(0.5, [this] {
            // Read during a frame, frameCount still holds the number of finished frames, so the
            // running one is that plus one.
            timerFrame = app->frameCount() + 1; // fired inside the frame being run
            jugglerTimeAtTimer = app->juggler().elapsedTime();
        });
        // Covers x 100 to 150 and y 200 to 250 on the stage, which the script coordinates and the
        // pixel checks below are chosen to hit.
        target = std::make_shared<Quad>(50.0f, 50.0f, 0xFF0000);
        target->setPosition(100.0f, 200.0f);
        target->addTouchHandler([this](TouchEvent& e) {
            // Indexed by the numeric value of the phase, so the names must stay in the order of
            // the enum, and a phase added there needs an entry here.
            static const char* names[] = {"began", "moved", "stationary", "ended", "hover"};
            const Point p = e.globalPosition();
            // Converting to int cuts the fraction off: a touch at 122.5 is recorded as 122.
            events.push_back(std::string(names[static_cast<int>(e.phase())]) + " " + std::to_string(int(p.x)) + "," +
                             std::to_string(int(p.y)) + " frame " + std::to_string(app->frameCount() + 1));
        });
        application.stage().addChild(target);
    }
    void onBack() override { events.push_back("back in frame " + std::to_string(app->frameCount() + 1)); }
    // Takes the rate inside the hook, which shows that the shell has already switched it by the
    // time the game is told.
    void onActivate() override { events.push_back("activate at rate " + std::to_string(app->frameRate())); }
    void onDeactivate() override { events.push_back("deactivate at rate " + std::to_string(app->frameRate())); }
    void onStop() override { events.push_back("stop"); }
    std::string currentScreenName() const override { return "recording"; }
    // Scripts give positions in layout units and the shell converts them through this hook. A
    // layout of 1080 x 1920 lands exactly on the 270 x 480 stage.
    Point layoutToStage(Point layout) const override { return {layout.x / 4, layout.y / 4}; }
};

class ApplicationTest : public ::testing::Test {
protected:
    ScratchFolder scratch;

    // The common ground of these tests: headless, a small stage, a fixed starting time and a
    // storage folder of the test's own, so no run depends on the machine's clock or on the
    // player's files. Tests change single options on the result before they build the application.
    LaunchOptions scripted(const std::string& script) {
        LaunchOptions options;
        options.headless = true;
        options.size = {270, 480};
        options.storageFolder = scratch.file("storage");
        options.startWallMillis = 1'800'000'000'000;
        options.scriptFile = scratch.write("script.txt", script);
        return options;
    }
};

TEST_F(ApplicationTest, ATimerDueAtHalfASecondFiresInFrameThirtyOfWaitHalfASecond) {
    RecordingGame game;
    Application app(scripted("wait 0.5\n"));
    EXPECT_EQ(app.run(game), 0);
    // Half a second at 60 frames a second is 30 frames, and a timer due at the end of the wait
    // must still fire inside it, not one frame later.
    EXPECT_EQ(game.timerFrame, 30u);
    // Timers fire before the frame juggler moves: it still stands at frame 29.
    EXPECT_NEAR(game.jugglerTimeAtTimer, 29.0 / 60, 1e-9);
    EXPECT_EQ(app.frameCount(), 30u);
    EXPECT_NEAR(app.juggler().elapsedTime(), 0.5, 1e-9);
    // The wall clock moves with virtual time: 500 ms on top of the starting time, however long the
    // run really took.
    EXPECT_EQ(app.clock().wallMillis(), 1'800'000'000'500);
    EXPECT_EQ(game.events, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(ApplicationTest, ScriptedInputReachesTheStageAndTheGame) {
    RecordingGame game;
    // (480, 880) in layout is (120, 220) on the stage: inside the target quad.
    Application app(scripted("tap 480 880\nback\ndrag 480 880 520 880\nexpect-screen recording\n"));
    app.run(game);
    // A tap takes two frames and back takes one. The drag goes from 480 to 520 in layout, which is
    // 120 to 130 on the stage, in four moves of 2.5: 122.5, 125, 127.5 and 130, shown without
    // their fractions. With its begin and end it fills frames 4 to 9.
    EXPECT_EQ(game.events, (std::vector<std::string>{
                               "start",
                               "began 120,220 frame 1",
                               "ended 120,220 frame 2",
                               "back in frame 3",
                               "began 120,220 frame 4",
                               "moved 122,220 frame 5",
                               "moved 125,220 frame 6",
                               "moved 127,220 frame 7",
                               "moved 130,220 frame 8",
                               "ended 130,220 frame 9",
                               "stop",
                           }));
}

TEST_F(ApplicationTest, ScriptedFocusChangesSwitchTheFrameRateAndTellTheGame) {
    RecordingGame game;
    Application app(scripted("deactivate\nactivate\nactivate\n")); // the second activate changes nothing
    app.run(game);
    // Losing focus drops the rate to 1 frame a second and regaining it restores 60. The hook is
    // called on a change of state, so the repeated activate leaves no third entry.
    EXPECT_EQ(game.events, (std::vector<std::string>{"start", "deactivate at rate 1", "activate at rate 60", "stop"}));
    EXPECT_TRUE(app.isActive());
}

TEST_F(ApplicationTest, AFailedExpectationStopsTheRunWithTheLine) {
    RecordingGame game;
    Application app(scripted("wait 0.1\nexpect-screen menu\n"));
    try {
        app.run(game);
        FAIL();
    } catch (const ScriptError& e) {
        // The message gives the script file, the line number counted from 1, the command and then
        // the reason, so a failed run can be traced to its line.
        EXPECT_EQ(std::string(e.what()), scratch.file("script.txt") + ":2: expect-screen: the screen is 'recording', not 'menu'");
    }
    // The game was stopped before the failure left the run: it holds nothing of the application.
    EXPECT_EQ(game.events.back(), "stop");
}

TEST_F(ApplicationTest, AnExceptionFromAFrameStopsTheGameAndLeavesTheRun) {
    Application app(scripted("wait 1\n"));
    struct Thrower : RecordingGame {
        void onStart(Application& application) override {
            // The base class has to run first, since it sets app and records the "start" that the
            // comparison below expects.
            RecordingGame::onStart(application);
            application.timers().after(0.2, [] { throw std::runtime_error("broken frame"); });
        }
    } thrower;
    // The exception reaches the caller with its own type, but only after onStop has been called,
    // as the recorded events show.
    EXPECT_THROW(app.run(thrower), std::runtime_error);
    EXPECT_EQ(thrower.events, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(ApplicationTest, ABadScriptFailsBeforeTheGameStarts) {
    RecordingGame game;
    // The first line is valid, yet not a single frame runs: the whole script is read and checked
    // before the game is started.
    Application app(scripted("wait 1\nbogus\n"));
    EXPECT_THROW(app.run(game), ScriptError);
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(app.frameCount(), 0u);
}

TEST_F(ApplicationTest, ShotWritesThePictureOfTheStage) {
    RecordingGame game;
    const std::string shot = scratch.file("frame.png");
    Application app(scripted("shot " + shot + "\n"));
    // Set before the run so that the first frame, the one the script captures, already has this
    // background.
    app.stage().setColor(0x0082DD);
    app.run(game);
    int width = 0, height = 0, channels = 0;
    // The last argument asks for three bytes per pixel whatever the file holds, which is what the
    // offset in rgb relies on. The channels variable receives the count stored in the file and is
    // not used for addressing.
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 270);
    EXPECT_EQ(height, 480);
    // Pixels lie row after row without gaps: (110, 210) starts at byte (210 * 270 + 110) * 3 =
    // 170430. The three bytes are packed as 0xRRGGBB so that they compare directly with the colors
    // set on the stage and the quad.
    auto rgb = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // This corner lies outside the quad, so it shows the bare stage color.
    EXPECT_EQ(rgb(5, 5), 0x0082DD);
    EXPECT_EQ(rgb(110, 210), 0xFF0000); // the game's quad
    stbi_image_free(pixels);
}

TEST_F(ApplicationTest, AShotThatCannotBeWrittenFailsWithTheLine) {
    RecordingGame game;
    Application app(scripted("\nshot " + scratch.file("no/such/folder/a.png") + "\n"));
    try {
        app.run(game);
        FAIL();
    } catch (const ScriptError& e) {
        // Compares only the beginning, because the reason after "shot: " comes from the failed
        // write and is not fixed here.
        EXPECT_EQ(std::string(e.what()).rfind(scratch.file("script.txt") + ":2: shot: ", 0), 0u) << e.what();
    }
}

// A game given at construction hears of the launch, with the package folder, before the output
// opens and before it starts.
TEST_F(ApplicationTest, AGameGivenAtConstructionHearsTheLaunchBeforeItStarts) {
    RecordingGame game;
    LaunchOptions options = scripted("");
    options.screen = "menu";
    options.assetsFolder = scratch.file("package");
    // The folder is made before the application is built, as the game is handed its package root
    // during construction.
    std::filesystem::create_directories(options.assetsFolder);
    Application app(options, &game);
    // Compared before run is called, so this event can only have come from the constructor.
    ASSERT_EQ(game.events, std::vector<std::string>{"launch menu from package"});
    app.run(game);
    ASSERT_GE(game.events.size(), 2u);
    EXPECT_EQ(game.events[1], "start");
}

// The first frame does not wait for the sound device; it opens as the second frame starts, or
// at once when the game sounds before that.
TEST_F(ApplicationTest, TheSoundDeviceOpensAfterTheFirstFrameOrAtTheFirstSound) {
    {
        // The braces end this application before the next one is built on the same scratch folder.
        Application app(scripted(""));
        EXPECT_FALSE(app.isSoundOpen());
        app.runFrame();
        EXPECT_FALSE(app.isSoundOpen());
        app.runFrame();
        EXPECT_TRUE(app.isSoundOpen());
    }
    {
        Application app(scripted(""));
        // Loading an effect is enough to count as sounding; nothing has to be played. No frame has
        // run yet, so the device cannot have been opened by the frame count.
        app.sound().loadEffect({1, 2, 3, 4}, "a sound loaded before the first frame");
        EXPECT_TRUE(app.isSoundOpen());
    }
}

TEST_F(ApplicationTest, TheStageAndTheDeviceTakeTheOutputSize) {
    Application app(scripted(""));
    EXPECT_FLOAT_EQ(app.stage().stageWidth(), 270.0f);
    EXPECT_FLOAT_EQ(app.stage().stageHeight(), 480.0f);
    EXPECT_EQ(app.device().screenWidth(), 270);
    EXPECT_EQ(app.device().screenHeight(), 480);
    EXPECT_TRUE(app.clock().isVirtual());
    EXPECT_EQ(app.frameRate(), 60);
    EXPECT_TRUE(app.isActive());
}

TEST_F(ApplicationTest, TheSeedComesFromTheOptionsAndScriptsDefaultToZero) {
    LaunchOptions options = scripted("");
    // This application is a temporary and is gone at the end of the statement, before the seeded
    // one uses the same storage folder.
    EXPECT_EQ(Application(options).randomSeed(), 0u);
    options.seed = 42;
    Application seeded(options);
    EXPECT_EQ(seeded.randomSeed(), 42u);
    Random expected(42);
    // The first number matches a generator freshly seeded with 42, so the seed really reaches the
    // application's generator and nothing has drawn from it during construction.
    EXPECT_EQ(seeded.random().nextU64(), expected.nextU64());
}

TEST_F(ApplicationTest, QuitEndsAnUnscriptedRun) {
    struct QuitSoon : RecordingGame {
        void onStart(Application& application) override {
            RecordingGame::onStart(application);
            // Holding the application by reference works because the timer belongs to that same
            // application and cannot fire without it.
            application.timers().after(0.05, [&application] { application.quit(); });
        }
    } game;
    LaunchOptions options = scripted("");
    // With no script there is no last line to end the run, so quit is what lets run return.
    options.scriptFile.clear(); // paced virtual time from --now: a few real frames
    Application app(options);
    EXPECT_EQ(app.run(game), 0);
    EXPECT_EQ(game.events.back(), "stop");
    EXPECT_TRUE(app.hasQuit());
    // Once the application has quit, a further frame is refused by returning false.
    EXPECT_FALSE(app.runFrame());
    // A lower bound is enough: the timer at 0.05 s cannot fire before the clock has moved 50 ms,
    // while the exact end depends on the frame it falls in.
    EXPECT_GE(app.clock().wallMillis(), 1'800'000'000'050);
}

// A measuring run ends by itself on the first frame of the screen asked for, and its frame log
// holds one line a frame, in order, the last one of that screen.
TEST_F(ApplicationTest, ARunEndsAtTheScreenAskedForAndLogsEveryFrame) {
    struct SwitchesScreen : RecordingGame {
        std::string screen = "logo";
        void onStart(Application& application) override {
            RecordingGame::onStart(application);
            // Changes the name that currentScreenName returns, which is all the shell can see of a
            // screen change.
            application.timers().after(0.1, [this] { screen = "menu"; });
        }
        std::string currentScreenName() const override { return screen; }
    } game;
    // Waiting 5 seconds would take 300 frames, so a run that stops after 6 was ended by the screen
    // and not by the script.
    LaunchOptions options = scripted("wait 5\n");
    options.frameLogFile = scratch.file("frames.txt");
    options.exitAtScreen = "menu";
    Application app(options);
    EXPECT_EQ(app.run(game), 0);
    EXPECT_EQ(app.frameCount(), 6u) << "the timer at 0.1 s fires in frame 6 of 1/60 s";

    // Read while the application still exists, so run must have written all the lines out before
    // it returned.
    const auto frames = FrameLog::read(options.frameLogFile);
    ASSERT_EQ(frames.size(), 6u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frames 0 to 4 carry "logo" and frame 5 "menu". The timer changes the screen during that
        // last frame, so the name logged for a frame is the one that holds after its timers have
        // run.
        EXPECT_EQ(frames[i].screen, i + 1 < frames.size() ? "logo" : "menu") << "frame " << i;
        EXPECT_GE(frames[i].tookMicros, 0);
        EXPECT_GE(frames[i].cpuMicros, 0);
        EXPECT_GT(frames[i].residentKiB, 0) << "a running process is resident";
        EXPECT_FALSE(frames[i].shown) << "headless frames are not shown";
        if (i > 0) {
            // Equal times are allowed, since two short frames may start within the same
            // microsecond.
            EXPECT_GE(frames[i].startMicros, frames[i - 1].startMicros);
        }
    }
}

TEST_F(ApplicationTest, ABadSettingsFileStopsTheStartWithItsName) {
    LaunchOptions options = scripted("");
    options.settingsFile = scratch.write("settings.json", "{ not json");
    try {
        // The constructor is what throws. If it does not, the next line fails the test.
        Application app(options);
        FAIL();
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("settings.json"), std::string::npos) << e.what();
    }
}

// A settings file named on the command line that is not there is a mistake, not an offline
// start: without its local file key every signed file in the storage folder, the player's
// record among them, would read as damaged and the player would start anew.
TEST_F(ApplicationTest, ASettingsFileNamedButMissingStopsTheStartWithItsName) {
    LaunchOptions options = scripted("");
    // Unlike write, file only puts the path together, so nothing exists at this place.
    options.settingsFile = scratch.file("no-such-settings.json");
    try {
        Application app(options);
        FAIL() << "started without its settings";
    } catch (const SettingsError& e) {
        // The message has to carry the name of the missing file, so that whoever typed it can see
        // which option is wrong.
        EXPECT_NE(std::string(e.what()).find("no-such-settings.json"), std::string::npos) << e.what();
    }
}

} // namespace
