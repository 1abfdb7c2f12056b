// The chainpaw program driven by scripts, as a child process: exit statuses, messages and
// screenshots, the way end-to-end scenarios and CI use it.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "ShotsAndRecords.h"
#include "DevServerProcess.h"
#include "support/TempFolder.h"
#include "app/level/BoardSeed.h"
#include "core/board/LevelReader.h"
#include "core/move/MoveEngine.h"
#include "platform/crypto/Base64Url.h"

using ::testing::HasSubstr;

namespace {

// The status of every error exit but a bad command line; a crash shows as -1 here.
constexpr int kErrorExit = 1;

class ScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this run's own: runs of the same test in other checkouts share /tmp.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        temp_.emplace("e2e-" + std::string(info->name()));
        folder_ = temp_->path();
    }
    void TearDown() override { temp_.reset(); }

    void writeScript(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name) << text;
    }

    // Runs the program headless in the test's folder, with its storage inside it.
    ProgramResult chainpaw(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--headless", "--storage", (folder_ / "storage").string()});
        return runProgram(CHAINPAW_EXE, arguments, folder_);
    }
    ProgramResult runScript(const std::string& text, std::vector<std::string> more = {}) {
        writeScript("script.txt", text);
        more.insert(more.begin(), {"--script", "script.txt"});
        return chainpaw(more);
    }

    std::optional<TempFolder> temp_;
    std::filesystem::path folder_;
};

TEST_F(ScriptedRun, AShotAfterHalfASecondShowsTheSpinnerOverTheBlueBackground) {
    const auto result = runScript("# the logo and the loading spinner\nwait 0.5\nshot out.png\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Picture shot = load(folder_ / "out.png"); // relative to the working folder
    ASSERT_EQ(shot.width, 540) << "no picture written";
    ASSERT_EQ(shot.height, 960);
    // Between the spinner's caption and the credit lines there is only the background.
    for (int y = 600; y <= 880; y += 4)
        for (int x = 0; x < 540; x += 4) ASSERT_EQ(shot.pixel(x, y), 0x0082DDu) << x << "," << y;
    // The spinner stands on the centre.
    bool spinnerShown = false;
    for (int y = 480 - 40; y <= 480 + 40 && !spinnerShown; y += 2)
        for (int x = 270 - 40; x <= 270 + 40 && !spinnerShown; x += 2) spinnerShown = shot.pixel(x, y) != 0x0082DDu;
    EXPECT_TRUE(spinnerShown);
}

TEST_F(ScriptedRun, TheSizeOptionSetsTheFrameSize) {
    const auto result = runScript("shot small.png\n", {"--size", "300x400"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Picture shot = load(folder_ / "small.png");
    EXPECT_EQ(shot.width, 300);
    EXPECT_EQ(shot.height, 400);
    EXPECT_EQ(shot.pixel(150, 300), 0x0082DDu);
}

TEST_F(ScriptedRun, VirtualTimeGivesTheSameFrameEveryRunAndAnimatesBetweenWaits) {
    const std::vector<std::string> small = {"--size", "270x480", "--seed", "3"};
    ASSERT_EQ(runScript("wait 0.5\nshot a.png\nwait 0.5\nshot later.png\n", small).exitCode, 0);
    ASSERT_EQ(runScript("wait 0.5\nshot b.png\n", small).exitCode, 0);
    const Picture a = load(folder_ / "a.png");
    const Picture b = load(folder_ / "b.png");
    const Picture later = load(folder_ / "later.png");
    ASSERT_FALSE(a.rgb.empty());
    EXPECT_EQ(a.rgb, b.rgb);     // the same script, the same picture
    EXPECT_NE(a.rgb, later.rgb); // the turning piece moved on
}

TEST_F(ScriptedRun, AnUnknownCommandFailsWithItsLine) {
    const auto result = runScript("wait 0.1\n\ntapp 1 2\n");
    EXPECT_EQ(result.exitCode, kErrorExit) << result.output;
    EXPECT_THAT(result.output, HasSubstr("script.txt:3: unknown command 'tapp'"));
}

// Nothing is wrong in a plain offline run, so the terminal stays empty; --verbose shows the
// info and debug lines (here: that no settings file gives no backend).
TEST_F(ScriptedRun, TheTerminalStaysQuietUnlessVerbose) {
    const auto quiet = runScript("wait 1\n");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.output, "");
    const auto verbose = runScript("wait 1\n", {"--verbose"});
    EXPECT_EQ(verbose.exitCode, 0);
    EXPECT_THAT(verbose.output, HasSubstr("[info] settings "));
}

// A headless run never opens the machine's sound device: on a machine without one, the sound
// library's own complaints about the missing card filled the terminal. An empty driver name in
// the environment counts as none.
TEST_F(ScriptedRun, AHeadlessRunStaysQuietWithNoAudioDriverNamed) {
    writeScript("script.txt", "wait 1\n");
    const auto result = runProgram(CHAINPAW_EXE,
                                   {"--headless", "--storage", (folder_ / "storage").string(), "--script", "script.txt"},
                                   folder_, {{"SDL_AUDIODRIVER", ""}});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
}

TEST_F(ScriptedRun, AMissingScriptFailsNamingTheFile) {
    const auto result = chainpaw({"--script", "missing.txt"});
    EXPECT_EQ(result.exitCode, kErrorExit) << result.output;
    EXPECT_THAT(result.output, HasSubstr("missing.txt: cannot read the script"));
}

TEST_F(ScriptedRun, ExpectScreenPassesOnTheCurrentScreenAndFailsOnAnother) {
    const auto passing = runScript("expect-screen logo\n");
    EXPECT_EQ(passing.exitCode, 0) << passing.output;

    const auto failing = runScript("wait 0.1\nexpect-screen menu\n");
    EXPECT_EQ(failing.exitCode, kErrorExit) << failing.output;
    EXPECT_THAT(failing.output, HasSubstr("script.txt:2: expect-screen: the screen is 'logo', not 'menu'"));
}

// A failing command at any moment of the game, with the game fully running (map, start window,
// level on the board), ends the program with the message and the error status, never a crash.
TEST_F(ScriptedRun, AFailedCommandAtAnyMomentExitsWithTheErrorStatus) {
    const std::string menu = "wait 6\n";
    // The menu's PLAY, then SKIP STORY of the first location's story.
    const std::string map = menu + "tap 540 1517\nwait 3\ntap 540 1662\nwait 1\n";
    const std::string start = map + "tap 968 1646\nwait 2\n";           // level 1's start window
    const std::string board = start + "tap 540 1560\nwait 4\n";          // its PLAY
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {menu + "expect-screen level\n", "script.txt:2: expect-screen: the screen is 'menu', not 'level'"},
        {map + "expect-screen level\n", "script.txt:6: expect-screen: the screen is 'map', not 'level'"},
        {start + "expect-screen map\n", "script.txt:8: expect-screen: the screen is 'preWin', not 'map'"},
        {board + "expect-screen map\n", "script.txt:10: expect-screen: the screen is 'level', not 'map'"},
        {board + "shot /no/such/folder/x.png\n", "script.txt:10: shot: cannot write PNG file /no/such/folder/x.png"},
        {start + "back\nwait 2\nexpect-screen preWin\n", "script.txt:10: expect-screen: the screen is 'map', not 'preWin'"},
    };
    for (const auto& c : cases) {
        const auto result = runScript(c.script);
        EXPECT_EQ(result.exitCode, kErrorExit) << c.script << result.output;
        EXPECT_THAT(result.output, HasSubstr(c.message)) << c.script;
    }
}

TEST_F(ScriptedRun, TheBackKeyLeavesTheStartScreen) {
    EXPECT_EQ(runScript("tap 540 960\nback\n").exitCode, 0);

    const auto early = runScript("back\nwait 1\n");
    EXPECT_EQ(early.exitCode, kErrorExit) << early.output;
    EXPECT_THAT(early.output, HasSubstr("script.txt:2: the program quit before this command"));
}

TEST_F(ScriptedRun, ABadCommandLineExitsWithTwoAndTheUsage) {
    const auto result = chainpaw({"--size", "big"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.output, HasSubstr("option --size: 'big' is not a size"));
    EXPECT_THAT(result.output, HasSubstr("usage: chainpaw"));

    const auto help = chainpaw({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--script FILE"));
}

// A level played by a headless engine with the board seed the game gives its first play: the
// chains it takes become the drags of a script, so the game on screen, which must draw the same
// boards from the same seed, can be played to the end without looking at it.
struct PlannedPlay {
    std::string drags; // one "drag" line and a wait per move
    int moves = 0;
    core::EngineState end = core::EngineState::Built;
    int stars = 0;
};

constexpr int kBoardTop = 675;
constexpr int kCell = 135;
constexpr double kSecondsPerMove = 5.0;

std::string dragLine(const std::vector<core::Cell>& chain) {
    std::ostringstream line;
    line << "drag";
    for (const core::Cell cell : chain) line << ' ' << cell.col * kCell + kCell / 2 << ' ' << kBoardTop + cell.row * kCell + kCell / 2;
    return line.str();
}

// A chain of three neighbours of one colour that `wanted` accepts, which the engine takes.
bool playChain(core::MoveEngine& engine, const std::function<bool(core::ColorId)>& wanted,
               std::vector<core::Cell>& played) {
    const core::BoardModel& board = engine.board();
    auto colour = [&board](int row, int col) { return board.pieces(row, col).itemColor(); };
    auto inside = [](core::Cell cell) { return cell.row >= 0 && cell.row < 8 && cell.col >= 0 && cell.col < 8; };
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const core::Cell a{row, col};
            const core::ColorId c = colour(row, col);
            if (c == core::NO_COLOR || !wanted(c)) continue;
            for (int step1 = 0; step1 < 9; ++step1) {
                const core::Cell b{row + step1 / 3 - 1, col + step1 % 3 - 1};
                if (b == a || !inside(b) || colour(b.row, b.col) != c) continue;
                for (int step2 = 0; step2 < 9; ++step2) {
                    const core::Cell d{b.row + step2 / 3 - 1, b.col + step2 % 3 - 1};
                    if (d == b || d == a || !inside(d) || colour(d.row, d.col) != c) continue;
                    const std::vector<core::Cell> chain = {a, b, d};
                    if (engine.resolve(chain)) {
                        played = chain;
                        return true;
                    }
                }
            }
        }
    return false;
}

// Plays level `level` headless on the first play's board seed, chains of `preferred` colours
// first and of any other colour when none is left, until the engine stops waiting for a move.
// `play` counts the levels put on the board in the run, from 1: each takes its own board seed.
PlannedPlay planPlay(int level, std::uint64_t runSeed, const std::function<bool(core::ColorId)>& preferred,
                     bool anyColourOtherwise, std::uint64_t play = 1) {
    PlannedPlay plan;
    const std::string name = "level_" + std::to_string(level);
    std::ifstream in(std::string(CHAINPAW_SOURCE_DIR) + "/assets/locations/location_0/" + name);
    core::LevelLoad load = core::loadLevel(nlohmann::json::parse(in), name);
    if (!load.ok()) return plan;
    core::MovePresenter headless;
    core::MoveEngine engine(*load.level, headless, {.seed = app::boardSeed(runSeed, play)});
    engine.start();
    std::vector<core::Cell> chain;
    auto any = [](core::ColorId) { return true; };
    while (engine.state() == core::EngineState::WaitingForMove &&
           (playChain(engine, preferred, chain) || (anyColourOtherwise && playChain(engine, any, chain)))) {
        plan.drags += dragLine(chain) + "\nwait " + std::to_string(kSecondsPerMove) + "\n";
        if (++plan.moves == 1) plan.drags += "shot chain.png\n";
    }
    plan.end = engine.state();
    plan.stars = int(engine.stats().stars_per_level);
    return plan;
}

constexpr core::ColorId kBlue = 1; // level 1's task colour

// Level 1 opens with its tutorial (the start window's tick is set): Skip, below the mock board,
// ends it; the overlay fades out (0.3 s) and the pieces appear (up to 1.3 s) before the board
// takes touches.
const std::string kSkipTutorial = "tap 600 1695\n" // Skip
                                  "wait 2.5\n";

// From the start through the main menu's PLAY to the map screen, skipping the first story.
const std::string kToMap = "wait 6\n"
                           "expect-screen menu\n"
                           "tap 540 1517\n" // PLAY
                           "wait 3\n"
                           "expect-screen comics\n"
                           "tap 540 1662\n" // SKIP STORY
                           "wait 1\n";

TEST_F(ScriptedRun, LevelOnePlayedFromTheMapToItsLossComesBackToTheMapWithTheTryBooked) {
    const std::uint64_t seed = 4;
    const PlannedPlay plan = planPlay(1, seed, [](core::ColorId c) { return c != kBlue; }, false);
    ASSERT_EQ(plan.end, core::EngineState::Lost) << "the planned play must run out of moves";
    ASSERT_EQ(plan.moves, 8);

    const std::string script = kToMap +
                               "expect-screen map\n"
                               "shot map.png\n"
                               "tap 968 1646\n" // level 1's button, the map showing its bottom
                               "wait 2\n"
                               "expect-screen preWin\n" // the start window
                               "tap 540 1560\n"         // its PLAY
                               "wait 4\n"
                               "expect-screen level\n"
                               "shot tutorial.png\n" +
                               kSkipTutorial +
                               "shot level.png\n" +
                               plan.drags +
                               "wait 4\n"
                               "expect-screen loseWin\n" // the failed window over the board
                               "shot failed.png\n"
                               "back\n"                  // closes it and the level
                               "wait 3\n"
                               "expect-screen map\n"
                               "shot after.png\n"
                               "back\n" // the back key on the map leads to the main menu
                               "wait 3\n"
                               "expect-screen menu\n"
                               "back\n"; // and on the menu it leaves
    const auto result = runScript(script, {"--seed", std::to_string(seed), "--now", "1800000000000"});
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const Picture map = load(folder_ / "map.png");
    const Picture level = load(folder_ / "level.png");
    const Picture chain = load(folder_ / "chain.png");
    const Picture after = load(folder_ / "after.png");
    ASSERT_EQ(map.width, 540);
    EXPECT_GT(differing(map, level), 3000) << "the board replaced the map";
    EXPECT_GT(differing(level, chain), 200) << "the first chain changed the board";
    EXPECT_LT(differing(map, after), differing(map, level)) << "the map is back";
    EXPECT_GT(differing(level, load(folder_ / "failed.png")), 3000) << "the failed window covers the board";

    const nlohmann::json record = storedRecord(folder_ / "storage");
    ASSERT_TRUE(record.contains("lvlInfo")) << record.dump();
    EXPECT_EQ(record["lvlInfo"]["lvl_1"]["replaysToWin"], 1) << record["lvlInfo"].dump();
    EXPECT_EQ(record["lvlInfo"]["maxLvl"], 1);
}

// The example scripts of tests/e2e/ (the README points at them) run to their end, each on a
// storage of its own.
TEST_F(ScriptedRun, TheExampleScriptsRunToTheirEnd) {
    const std::filesystem::path examples = std::filesystem::path(CHAINPAW_SOURCE_DIR) / "tests/e2e";
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("example_", 0) != 0 || entry.path().extension() != ".txt") continue;
        ++found;
        std::filesystem::copy_file(entry.path(), folder_ / name);
        const auto result = runProgram(CHAINPAW_EXE,
                                       {"--headless", "--storage", (folder_ / ("storage-" + name)).string(), "--seed",
                                        "4", "--now", "1800000000000", "--script", name},
                                       folder_);
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.output;
    }
    EXPECT_GE(found, 2) << "the example scripts are gone from " << examples;
}

// PLAY turns the screen blue and the level comes up out of it: the map never shows again in
// between, while the level's files load.
TEST_F(ScriptedRun, PlayNeverShowsTheMapBetweenTheBlueAndTheLevel) {
    constexpr unsigned kOpeningBlue = 0x4D86B6; // the start window's opening fade
    constexpr unsigned kBackground = 0x0082DD;  // the stage under everything
    std::string shots;
    constexpr int kShots = 40;
    for (int i = 0; i < kShots; ++i) shots += "wait 0.1\nshot play_" + std::to_string(i) + ".png\n";
    const auto result = runScript(kToMap + "shot map.png\n"
                                           "tap 968 1646\n" // level 1's button
                                           "wait 2\n"
                                           "expect-screen preWin\n"
                                           "tap 540 1560\n" + // PLAY
                                  shots);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Picture map = load(folder_ / "map.png");
    const int samples = ((map.width + 3) / 4) * ((map.height + 3) / 4);
    bool covered = false;
    for (int i = 0; i < kShots; ++i) {
        const Picture shot = load(folder_ / ("play_" + std::to_string(i) + ".png"));
        const int changed = differing(map, shot);
        int blue = 0;
        for (int y = 0; y < shot.height; y += 4)
            for (int x = 0; x < shot.width; x += 4)
                blue += shot.pixel(x, y) == kOpeningBlue || shot.pixel(x, y) == kBackground;
        if (blue > samples * 9 / 10) covered = true;
        if (covered) {
            EXPECT_GT(changed, samples / 2) << "shot " << i << " shows the map again";
        }
    }
    EXPECT_TRUE(covered) << "the screen never stood blue: the map showed between the blue fade and the level";
}

TEST_F(ScriptedRun, TheBackKeyOnTheBoardAsksAndYesLeavesForTheMapWithoutATry) {
    const auto result = runScript(kToMap +
                                  "tap 968 1646\n"
                                  "wait 2\n"
                                  "expect-screen preWin\n"
                                  "tap 540 1560\n" // PLAY
                                  "wait 4\n"
                                  "expect-screen level\n" +
                                  kSkipTutorial +
                                  "back\n"
                                  "wait 1\n"
                                  "expect-screen question\n"
                                  "tap 330 1790\n" // YES, the left answer
                                  "wait 2\n"
                                  "expect-screen map\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json record = storedRecord(folder_ / "storage");
    EXPECT_EQ(record["lvlInfo"]["maxLvl"], 1);
    EXPECT_EQ(record["lvlInfo"]["lvl_1"].value("replaysToWin", 0), 0) << record["lvlInfo"].dump();
}

TEST_F(ScriptedRun, LevelOneWonWithCompleteBooksItsStarsKeysAndCoinsAndOpensLevelTwo) {
    const std::uint64_t seed = 4;
    const PlannedPlay plan = planPlay(1, seed, [](core::ColorId c) { return c == kBlue; }, true);
    ASSERT_EQ(plan.end, core::EngineState::Question) << "the tasks must be done with moves left";
    ASSERT_GE(plan.stars, 1);

    const std::string script = kToMap +
                               "tap 968 1646\n"
                               "wait 2\n"
                               "expect-screen preWin\n"
                               "tap 540 1560\n" // PLAY
                               "wait 4\n" +
                               kSkipTutorial +
                               plan.drags +
                               "expect-screen question\n"
                               "shot question.png\n"
                               "tap 760 1795\n" // FINISH, the right answer of the question panel
                               "wait 2.5\n"
                               "shot rewards.png\n" // the reward sequence for the new stars
                               "expect-screen level\n"
                               "wait 8\n"
                               "expect-screen winWin\n" // the won window over the board
                               "shot won.png\n"
                               "back\n" // closes it and the level
                               "wait 3\n"
                               "expect-screen map\n";
    const auto result = runScript(script, {"--seed", std::to_string(seed), "--now", "1800000000000"});
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const nlohmann::json record = storedRecord(folder_ / "storage");
    ASSERT_TRUE(record.contains("lvlInfo")) << record.dump();
    EXPECT_EQ(record["lvlInfo"]["maxLvl"], 2);
    const int stars = record["lvlInfo"]["lvl_1"]["stars"].get<int>();
    EXPECT_GE(stars, plan.stars) << "the bonus may add no star, never take one";
    EXPECT_GT(record["lvlInfo"]["lvl_1"]["score"].get<int>(), 0);
    // The starting wallets (5 keys, 1000 coins) plus a key and 50 coins a star.
    const nlohmann::json& pay = record["payInfo"];
    EXPECT_EQ(pay["keys"], 5 + stars) << pay.dump();
    EXPECT_EQ(pay["gameCoins"], 1000 + 50 * stars) << pay.dump();
}

// The helper beside the task boxes opens its upgrade window; a grade bought with coins charges
// the dog with its new activation over a few chains of blue, drawn as a planned play on the same
// board seed, until it acts. The shots show the window, the gauge while a chain is held and the
// board after the dog acted.
TEST_F(ScriptedRun, TheHelperIsUpgradedWithCoinsAndActsOnceItsChargeIsFull) {
    std::ifstream in(std::string(CHAINPAW_SOURCE_DIR) + "/assets/locations/location_0/level_1");
    core::LevelLoad level = core::loadLevel(nlohmann::json::parse(in), "level_1");
    ASSERT_TRUE(level.ok());
    // Plans chains of three blue pieces on the board of the first play, with the grade the script
    // buys, so both play the same boards; empty when the board runs out of such chains first.
    auto plan = [&level](std::uint64_t seed) {
        core::MovePresenter headless;
        core::MoveEngine engine(*level.level, headless, {.seed = app::boardSeed(seed, 1)});
        engine.start();
        engine.helper().setGrade(1);
        std::string drags;
        std::vector<core::Cell> chain;
        for (int move = 0, blue = 0; blue < engine.helper().activationNumber; ++move) {
            if (!engine.touchOn() || !playChain(engine, [](core::ColorId c) { return c == kBlue; }, chain))
                return std::string();
            blue += int(chain.size());
            std::string line = dragLine(chain);
            if (move == 0) line = "hold" + line.substr(4) + "\nwait 0.5\nshot gauge.png\nrelease";
            // The move that fills the gauge: a shot as the dog's trail flies to its balloon.
            if (blue >= engine.helper().activationNumber) line += "\nwait 1.2\nshot acted.png";
            drags += line + "\nwait " + std::to_string(kSecondsPerMove) + "\n";
        }
        return drags;
    };
    std::uint64_t seed = 1;
    std::string drags;
    for (; seed < 64 && drags.empty(); ++seed) drags = plan(seed);
    --seed;
    ASSERT_FALSE(drags.empty()) << "no seed gives enough chains of blue";

    const std::string script = kToMap +
                               "tap 968 1646\n"
                               "wait 2\n"
                               "tap 540 1560\n" // PLAY
                               "wait 4\n"
                               "expect-screen level\n" +
                               kSkipTutorial +
                               "tap 968 430\n" // the helper, right of the task boxes
                               "wait 1.5\n"
                               "expect-screen helper\n"
                               "shot helper.png\n"
                               "tap 832 1160\n" // the price of the first row, grade 1
                               "wait 2\n"
                               "expect-screen level\n" +
                               drags;
    const auto result = runScript(script, {"--seed", std::to_string(seed), "--now", "1800000000000"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The upgrade costs 99; the chains of blue may also finish the level's task, whose win is kept
    // at its question and pays 50 coins a star.
    const nlohmann::json record = storedRecord(folder_ / "storage");
    EXPECT_EQ(record["payInfo"]["gameCoins"], 1000 - 99 + 50 * record["lvlInfo"]["lvl_1"]["stars"].get<int>());
    EXPECT_GT(differing(load(folder_ / "gauge.png"), load(folder_ / "helper.png")), 3000);
    // Kept for a look.
    const auto shots = std::filesystem::path(CHAINPAW_BINARY_DIR) / "tests" / "e2e" / "shots";
    std::filesystem::create_directories(shots);
    for (const char* name : {"helper.png", "gauge.png", "acted.png"})
        std::filesystem::copy_file(folder_ / name, shots / name, std::filesystem::copy_options::overwrite_existing);
}

} // namespace

namespace {

// The tour of tests/e2e/tour.script in one language: menu, story, map with its footer, each
// footer window, a level and back, the locations list, settings with sound and music off and the
// story again, back to the menu and out.
class Tour : public ScriptedRun {
protected:
    void takeTour(const std::string& locale);
};

void Tour::takeTour(const std::string& locale) {
    std::filesystem::copy_file(std::filesystem::path(CHAINPAW_SOURCE_DIR) / "tests/e2e/tour.script",
                               folder_ / "tour.script");
    const auto result = runProgram(CHAINPAW_EXE,
                                   {"--headless", "--storage", (folder_ / "storage").string(), "--seed", "4",
                                    "--script", "tour.script"},
                                   folder_, {{"LC_ALL", locale}, {"LANG", locale}});
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const nlohmann::json record = storedRecord(folder_ / "storage");
    EXPECT_EQ(record["sound"], false) << record.dump();
    EXPECT_EQ(record["music"], false);
    EXPECT_EQ(record["comics"], nlohmann::json::array({true})) << "the story of location 0 is seen";

    const Picture menu = load(folder_ / "menu.png");
    const Picture map = load(folder_ / "map.png");
    const Picture settings = load(folder_ / "settings.png");
    const Picture story = load(folder_ / "story.png");
    ASSERT_EQ(menu.width, 540);
    EXPECT_GT(differing(menu, map), 3000) << "PLAY leads from the menu to the map";
    EXPECT_GT(differing(map, settings), 3000) << "the settings window covers the map";
    EXPECT_GT(differing(map, load(folder_ / "social.png")), 3000) << "the gifts window covers the map";
    EXPECT_GT(differing(map, story), 3000) << "the story plays over the map";
    EXPECT_GT(differing(story, load(folder_ / "story_page2.png")), 1000) << "the second page came";
    EXPECT_LT(differing(menu, load(folder_ / "menu_again.png")), 200) << "the menu comes back as it was";
    // The footer's plate stands at the bottom of the map, in its cream.
    EXPECT_GE(map.pixel(500, 900) >> 16, 0xF0u) << std::hex << map.pixel(500, 900);
}

TEST_F(Tour, InEnglish) { takeTour("en_US.UTF-8"); }

// A new player's first evening: the menu, the map, level 1 won, level 2 lost, the settings and the
// story again, back to the menu and out (about a minute and a half of play, the tutorial and the
// reward sequence included); then, twenty minutes after the start, the energy spent on
// level 2 has come back.
TEST_F(ScriptedRun, ANewPlayerWinsLevelOneLosesLevelTwoAndHasTheEnergyBackLater) {
    const std::uint64_t seed = 4;
    const std::int64_t start = 1'800'000'000'000;
    const PlannedPlay win = planPlay(1, seed, [](core::ColorId c) { return c == kBlue; }, true);
    const PlannedPlay loss = planPlay(2, seed, [](core::ColorId) { return false; }, true, 2);
    ASSERT_EQ(win.end, core::EngineState::Question);
    ASSERT_EQ(loss.end, core::EngineState::Lost) << "a play of chains of any colour must lose level 2";

    const std::string evening = kToMap +
                                "tap 968 1646\nwait 2\nexpect-screen preWin\ntap 540 1560\nwait 4\n" + kSkipTutorial + win.drags +
                                "expect-screen question\ntap 760 1795\nwait 10.5\nexpect-screen winWin\n"
                                "back\nwait 3\nexpect-screen map\n"
                                "tap 840 1590\nwait 2\nexpect-screen preWin\ntap 540 1560\nwait 4\n" + loss.drags +
                                "wait 4\nexpect-screen loseWin\nshot lost.png\nback\nwait 3\nexpect-screen map\n"
                                "tap 276 1830\nwait 1\nexpect-screen settings\n"
                                "tap 540 1638\nwait 2\nexpect-screen comics\nback\nwait 1\nexpect-screen map\n"
                                "back\nwait 3\nexpect-screen menu\nback\nwait 1\n";
    const auto first = runScript(evening, {"--seed", std::to_string(seed), "--now", std::to_string(start)});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    nlohmann::json record = storedRecord(folder_ / "storage");
    EXPECT_EQ(record["lvlInfo"]["maxLvl"], 2) << record["lvlInfo"].dump();
    EXPECT_GE(record["lvlInfo"]["lvl_1"]["stars"].get<int>(), 1);
    EXPECT_EQ(record["lvlInfo"]["lvl_2"].value("replaysToWin", 0), 1) << "the loss is booked";
    ASSERT_EQ(record["energyRegeneration"].size(), 1u) << "level 2 took one unit: " << record.dump();

    // The story has been seen: PLAY leads straight to the map.
    const std::string later = "wait 6\nexpect-screen menu\ntap 540 1517\nwait 3\nexpect-screen map\n"
                              "shot later.png\nback\nwait 3\nback\nwait 1\n";
    const auto second =
        runScript(later, {"--seed", std::to_string(seed), "--now", std::to_string(start + 20 * 60 * 1000)});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    record = storedRecord(folder_ / "storage");
    EXPECT_TRUE(record["energyRegeneration"].empty()) << "the unit came back: " << record.dump();
}
TEST_F(Tour, InRussian) { takeTour("ru_RU.UTF-8"); }

// The four ads through the ads sandbox, online against the dev server: the coins window's, the
// mystery boxes', the failed window's (extra moves) and the energy window's. Each ad is shown
// full screen, closed with its button, and its reward is granted once.
// A settings file, private as the game asks, that points every address of the game at one dev server.
std::filesystem::path writeOnlineSettings(const std::filesystem::path& folder, const std::string& base,
                                          const std::string& localKey, const std::string& databaseKey) {
    const auto settings = folder / "settings.json";
    std::ofstream(settings) << nlohmann::json{{"localFileKey", localKey}, {"databaseKey", databaseKey},
                                              {"databaseUrl", base + "/db"}, {"bucketUrl", base + "/bucket"},
                                              {"webUrl", base + "/web"}, {"probeUrl", base + "/probe"},
                                              {"storePage", base + "/web/store"}}.dump();
    std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return settings;
}

TEST_F(ScriptedRun, GoldBoughtInTheShopArrivesOnceAndACancelledPurchaseChangesNothing) {
    if (!std::filesystem::exists(e2e::DevServerProcess::executable())) GTEST_SKIP() << "devserver is not built";
    const std::string localKey = "L0calF1leKeyForTheGoldRunL0calF1leKeyFor";
    const std::string databaseKey = "DatabaseKeyForTheGoldRunDatabaseKeyForTh";
    // The store's catalogue and the shop's product list, as scripts/play serves them.
    const auto server = folder_ / "server";
    const auto store = std::filesystem::path(CHAINPAW_SOURCE_DIR) / "assets" / "store";
    std::filesystem::create_directories(server / "data" / "store");
    std::filesystem::create_directories(server / "bucket" / "configurators");
    std::filesystem::copy_file(store / "catalogue.json", server / "data" / "store" / "catalogue.json");
    std::filesystem::copy_file(store / "shop.json", server / "bucket" / "configurators" / "shop");
    e2e::DevServerProcess devserver(server, databaseKey);
    devserver.start();
    const std::string base = "http://127.0.0.1:" + std::to_string(devserver.port());
    const auto settings = writeOnlineSettings(folder_, base, localKey, databaseKey);

    // The extra wait on the map lets the online start (probe, version gate, store start) finish.
    const std::string script = kToMap + "expect-screen map\nwait 2\n"
                               "tap 180 56\nwait 1.5\n"  // the gold counter opens the shop
                               "tap 540 416\nwait 1\n"   // its GOLD tab
                               "shot gold_before.png\n"
                               "sandbox store success\ntap 826 714\nwait 2\n"  // 120 gold
                               "shot gold_bought.png\n"
                               "sandbox store cancel\ntap 826 554\nwait 2\n"   // 50 gold, cancelled
                               "shot gold_cancelled.png\n"
                               "back\nwait 4\nexpect-screen map\n";
    writeScript("gold.txt", script);
    const auto result = runProgram(CHAINPAW_EXE,
                                   {"--headless", "--storage", (folder_ / "storage").string(), "--settings",
                                    settings.string(), "--seed", "4", "--script", "gold.txt"},
                                   folder_);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const nlohmann::json record = storedRecord(folder_ / "storage");
    EXPECT_EQ(record["payInfo"]["premCoins"], 10 + 120) << "one purchase of 120, the cancelled one nothing";
    EXPECT_EQ(record["payInfo"]["gameCoins"], 1000);
    EXPECT_EQ(record["payInfo"]["firstPaidLvl"], 1) << "the first purchase was made on level 1";

    std::ifstream in(server / "data" / "user_payInfo.json");
    const nlohmann::json payInfo = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(payInfo.is_object());
    const std::string uid = std::to_string(record["uid"].get<std::int64_t>());
    ASSERT_TRUE(payInfo.contains(uid)) << payInfo.dump();
    const nlohmann::json& node = payInfo[uid];
    EXPECT_EQ(node["resources"]["premCoins"], 130) << "the backend holds the new balance";
    int offers = 0;
    for (const auto& [key, value] : node.items())
        if (key != "resources") {
            ++offers;
            EXPECT_EQ(value["premCoins"], 120) << value.dump();
            EXPECT_EQ(value["price"], "1.99 USD") << value.dump();
        }
    EXPECT_EQ(offers, 1) << "one offer record for one purchase: " << node.dump();

    // The map's decorations keep moving behind the shop, so the shots differ a little anyway; the new
    // gold count differs by far more than that.
    const Picture bought = load(folder_ / "gold_bought.png");
    const int afterPurchase = differing(load(folder_ / "gold_before.png"), bought);
    const int afterCancel = differing(bought, load(folder_ / "gold_cancelled.png"));
    EXPECT_GT(afterPurchase, 2 * afterCancel) << afterPurchase << " against " << afterCancel;
    // Kept for a look.
    const auto shots = std::filesystem::path(CHAINPAW_BINARY_DIR) / "tests" / "e2e" / "shots";
    std::filesystem::create_directories(shots);
    for (const char* name : {"gold_before.png", "gold_bought.png", "gold_cancelled.png"})
        std::filesystem::copy_file(folder_ / name, shots / name, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ScriptedRun, EachOfTheFourAdsIsWatchedThroughTheSandboxAndRewardsItsRow) {
    if (!std::filesystem::exists(e2e::DevServerProcess::executable())) GTEST_SKIP() << "devserver is not built";
    const std::string localKey = "L0calF1leKeyForTheAdsRunL0calF1leKeyForT";
    const std::string databaseKey = "DatabaseKeyForTheAdsRunDatabaseKeyForThe";
    e2e::DevServerProcess devserver(folder_ / "server", databaseKey);
    devserver.start();
    const std::string base = "http://127.0.0.1:" + std::to_string(devserver.port());
    const auto settings = writeOnlineSettings(folder_, base, localKey, databaseKey);

    const std::uint64_t seed = 4;
    auto notBlue = [](core::ColorId c) { return c != kBlue; };
    const PlannedPlay loss = planPlay(1, seed, notBlue, false);
    const PlannedPlay secondLoss = planPlay(1, seed, notBlue, false, 2);
    ASSERT_EQ(loss.end, core::EngineState::Lost);
    ASSERT_EQ(secondLoss.end, core::EngineState::Lost);
    const std::string closeAd = "wait 0.5\nshot ad.png\ntap 960 126\nwait 1\n";
    const std::string toLevelOne = "tap 968 1646\nwait 2\nexpect-screen preWin\ntap 540 1560\nwait 4\nexpect-screen level\n";
    // The extra wait on the map lets the online start (probe, version gate, ads start) finish.
    const std::string script = kToMap + "expect-screen map\nwait 2\n"
                               "tap 560 56\nwait 1.5\nexpect-screen game\nshot ads_coins_row.png\n"
                               "tap 680 760\n" + closeAd + "shot ads_coins_after.png\nback\nwait 1\n"
                               "tap 900 56\nwait 1.5\nexpect-screen lottery\nshot ads_lottery_row.png\n"
                               "tap 720 1350\n" + closeAd + "shot ads_lottery_after.png\nback\nwait 1\n" +
                               toLevelOne + kSkipTutorial + loss.drags +
                               "wait 4\nexpect-screen loseWin\nback\nwait 3\nexpect-screen map\n"
                               "tap 180 156\nwait 1.5\nexpect-screen energy\nshot ads_energy_row.png\n"
                               "tap 680 760\n" + closeAd + "shot ads_energy_after.png\nback\nwait 1\n" +
                               toLevelOne + kSkipTutorial + secondLoss.drags +
                               "wait 4\nexpect-screen loseWin\nshot ads_lose_row.png\n"
                               "tap 680 1110\n" + closeAd + "wait 2\nexpect-screen level\nshot ads_lose_after.png\n"
                               // The level goes on: its back key asks again whether to leave.
                               "back\nwait 1\nexpect-screen question\n";
    writeScript("ads.txt", script);
    const auto result = runProgram(CHAINPAW_EXE,
                                   {"--headless", "--storage", (folder_ / "storage").string(), "--settings",
                                    settings.string(), "--seed", std::to_string(seed), "--script", "ads.txt"},
                                   folder_);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const nlohmann::json record = storedRecord(folder_ / "storage");
    for (const char* watches : {"adsCoins", "adsLottery", "adsEnergy", "adsLose"})
        EXPECT_EQ(record[watches].size(), 1u) << watches << " holds one watch: " << record.dump();
    EXPECT_EQ(record["payInfo"]["gameCoins"], 1000 + 100) << "the coins ad's 100 coins, once";
    EXPECT_EQ(record["payInfo"]["keys"], 5 + 1) << "the boxes' ad's key, once";
    EXPECT_EQ(record["energyRegeneration"].size(), 1u) << "two starts took two units, the energy ad gave one back";
    const Picture coinsRow = load(folder_ / "ads_coins_row.png");
    EXPECT_GT(differing(coinsRow, load(folder_ / "ad.png")), 10000) << "the ad covers the screen";
    EXPECT_GT(differing(coinsRow, load(folder_ / "ads_coins_after.png")), 0) << "the wallet shows the coins";
    EXPECT_GT(differing(load(folder_ / "ads_lose_row.png"), load(folder_ / "ads_lose_after.png")), 10000)
        << "the extra moves put the board back in front";
}

} // namespace
