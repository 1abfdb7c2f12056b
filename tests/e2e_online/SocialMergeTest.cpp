// Two devices (two storage folders) of one player against one dev server and its social sandbox:
// the first device logs in and links the sandbox user to its player; a second device logging in
// with the same user is asked whether to take that progress over. YES plays on from the first
// device's progress; NO keeps both players' data on the server. A restart keeps the login and
// tries a link check that could not finish again. Shots are kept under the build tree for a look.
#include "DevServerProcess.h"
#include "RecordsFixtures.h"
#include "e2e/RunProgram.h"

#include "platform/crypto/Base64Url.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"
#include "records/Utilities.h"

#include <gtest/gtest.h>

#include <fstream>

using nlohmann::json;
using records::testing::databaseKey;
using records::testing::fileKey;
using records::testing::TempFolder;

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = CHAINPAW_BINARY_DIR;
const fs::path kShots = kBuild / "tests" / "e2e_online" / "shots";
const std::string kFid = "100000000000001";

// Layout points: the menu's LOGIN, the merge question's YES and NO.
constexpr const char* kLogin = "540 1700";
constexpr const char* kYes = "325 1770";
constexpr const char* kNo = "755 1770";

class SocialMerge : public ::testing::Test {
protected:
    void SetUp() override {
        for (const fs::path& needed : {fs::path(e2e::DevServerProcess::executable()), fs::path(CHAINPAW_EXE)})
            if (!fs::exists(needed)) GTEST_SKIP() << needed << " is not built";
        devserver.start();
        const std::string base = "http://127.0.0.1:" + std::to_string(devserver.port());
        json settings = {{"localFileKey", fileKey},     {"databaseKey", databaseKey},
                         {"databaseUrl", base + "/db"}, {"bucketUrl", base + "/bucket"},
                         {"webUrl", base + "/web"},     {"probeUrl", base + "/probe"},
                         {"storePage", base + "/web/store"}, {"graphUrl", base + "/graph"},
                         {"socialAppId", "100000000000000"}};
        std::ofstream(settingsFile) << settings.dump();
        ASSERT_TRUE(devserver.adminPut("devSocial/" + kFid, R"({"name":"Alex","friends":[],"plays":true})"));
        fs::create_directories(kShots);
    }

    fs::path storage(const std::string& device) const { return world.path() / device; }

    // A player on `device` whose next level is `maxLvl` and who has `gameCoins`, every story seen.
    void seedPlayer(const std::string& device, int maxLvl, int gameCoins) {
        fs::create_directories(storage(device));
        platform::FileRoot root(storage(device), false);
        platform::Log log;
        records::Utilities files(root, fileKey, log);
        ASSERT_TRUE(files.wrightData({{"lvlInfo", {{"maxLvl", maxLvl}}},
                                      {"payInfo", {{"gameCoins", gameCoins}, {"premCoins", 10}, {"keys", 5},
                                                   {"boosters", {3, 3, 3, 3, 3}}, {"firstPaidLvl", 0}}},
                                      {"comics", {true, true, true}}},
                                     "configurators/user"));
    }

    // The device's player logs in from the menu as the sandbox's first user; `then` goes on.
    ProgramResult logIn(const std::string& device, const std::string& then = "") {
        const fs::path file = world.path() / (device + ".script");
        std::ofstream(file) << "wait 6\ntap " << kLogin << "\nwait 3\n" << then << "wait 1\n";
        return runProgram(CHAINPAW_EXE,
                          {"--headless", "--seed", "4", "--storage", storage(device).string(), "--settings",
                           settingsFile.string(), "--social-user", "1", "--script", file.string()},
                          world.path());
    }
    // The device starts again without a chosen sandbox user and runs `script`.
    ProgramResult restart(const std::string& device, const std::string& script) {
        const fs::path file = world.path() / (device + "-again.script");
        std::ofstream(file) << script;
        return runProgram(CHAINPAW_EXE,
                          {"--headless", "--seed", "4", "--storage", storage(device).string(), "--settings",
                           settingsFile.string(), "--script", file.string()},
                          world.path());
    }
    static std::string shot(const std::string& name) { return "shot " + (kShots / name).string() + "\n"; }

    json record(const std::string& device) const {
        std::ifstream in(storage(device) / "configurators" / "user");
        const std::string token((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto first = token.find('.');
        const auto second = token.find('.', first + 1);
        if (first == std::string::npos || second == std::string::npos) return {};
        const auto payload = platform::base64UrlDecode(token.substr(first + 1, second - first - 1));
        return payload ? json::parse(*payload.bytes, nullptr, false) : json();
    }
    json node(const std::string& path) { return json::parse(devserver.adminGet(path), nullptr, false); }

    // The first device links the sandbox user to its player, whose progress is level 7 and 4321 coins.
    std::int64_t firstDevice() {
        seedPlayer("first", 7, 4321);
        const ProgramResult run = logIn("first");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const json linked = node("syns_byFid/" + kFid);
        EXPECT_TRUE(linked.is_number_integer()) << linked;
        const std::int64_t uid = linked.is_number_integer() ? linked.get<std::int64_t>() : 0;
        EXPECT_EQ(record("first").value("uid", std::int64_t{0}), uid);
        EXPECT_EQ(node("user_lvlInfo/" + std::to_string(uid) + "/maxLvl"), json(7));
        return uid;
    }

    TempFolder world;
    e2e::DevServerProcess devserver{world.path() / "server", databaseKey};
    fs::path settingsFile = world.path() / "settings.json";
};

TEST_F(SocialMerge, YesOnTheSecondDevicePlaysOnFromTheFirstDevicesProgress) {
    const std::int64_t first = firstDevice();
    ASSERT_NE(first, 0);

    const ProgramResult run =
        logIn("second", shot("social-merge-question.png") + "tap " + kYes + "\nwait 6\n" + shot("social-merge-yes.png"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json second = record("second");
    EXPECT_EQ(second.value("uid", std::int64_t{0}), first);
    EXPECT_EQ(second["lvlInfo"].value("maxLvl", 0), 7);
    EXPECT_EQ(second["payInfo"].value("gameCoins", 0), 4321) << "the wallets hold the downloaded amounts";
    EXPECT_EQ(second["personalInfo"].value("facebook", std::int64_t{0}), std::stoll(kFid));
    EXPECT_EQ(node("syns_byFid/" + kFid), json(first));
    EXPECT_EQ(node("user_payInfo/" + std::to_string(first) + "/resources/gameCoins"), json(4321));
}

TEST_F(SocialMerge, NoKeepsBothPlayersDataAndLinksTheSecondDevice) {
    const std::int64_t first = firstDevice();
    ASSERT_NE(first, 0);

    const ProgramResult run = logIn("second", "tap " + std::string(kNo) + "\nwait 2\n" + shot("social-merge-no.png"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json second = record("second");
    const std::int64_t own = second.value("uid", std::int64_t{0});
    EXPECT_NE(own, 0);
    EXPECT_NE(own, first);
    EXPECT_EQ(second["lvlInfo"].value("maxLvl", 0), 1);
    EXPECT_EQ(node("syns_byFid/" + kFid), json(own));
    // The first device's player is still all there.
    EXPECT_EQ(node("user_lvlInfo/" + std::to_string(first) + "/maxLvl"), json(7));
    EXPECT_EQ(node("user_payInfo/" + std::to_string(first) + "/resources/gameCoins"), json(4321));
    EXPECT_TRUE(node("user_personalStats/" + std::to_string(first)).is_object());
    EXPECT_TRUE(node("user_personalStats/" + std::to_string(own)).is_object());
}

TEST_F(SocialMerge, ARestartKeepsTheLoginSoTheProfileButtonLogsOut) {
    const std::int64_t first = firstDevice();
    ASSERT_NE(first, 0);
    ASSERT_EQ(record("first").value("provider", ""), "facebook");

    // Logged in, the profile button logs out and the menu stays; logged out, it would ask for a login.
    const ProgramResult run = restart("first", "wait 6\n" + shot("social-session-menu.png") + "tap " + kLogin +
                                                   "\nwait 2\nexpect-screen menu\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(record("first").value("provider", ""), "anonymous");
    // No token the sandbox issued is kept on the device, in a file or in the record.
    const json tokens = node("devSocialTokens");
    ASSERT_TRUE(tokens.is_object() && !tokens.empty()) << tokens;
    const std::string stored = record("first").dump();
    for (const auto& entry : fs::recursive_directory_iterator(storage("first"))) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& [token, owner] : tokens.items()) {
            EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path() << " holds a token";
            EXPECT_EQ(stored.find(token), std::string::npos) << "the record holds a token";
        }
    }
}

TEST_F(SocialMerge, ALinkCheckThatFailedRunsAgainAfterARestart) {
    seedPlayer("first", 3, 1000);
    ASSERT_TRUE(devserver.fault(R"({"prefix":"/db/syns_byFid","kind":"status","status":503,"method":"GET"})"));
    const ProgramResult failed = logIn("first");
    ASSERT_EQ(failed.exitCode, 0) << failed.output;
    EXPECT_TRUE(node("syns_byFid/" + kFid).is_null());
    EXPECT_EQ(record("first").value("socialLinkPending", false), true);
    const std::int64_t uid = record("first").value("uid", std::int64_t{0});
    ASSERT_NE(uid, 0);

    ASSERT_TRUE(devserver.clearFaults());
    const ProgramResult again = restart("first", "wait 6\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(node("syns_byFid/" + kFid), json(uid));
    EXPECT_EQ(record("first").value("socialLinkPending", true), false);
}

} // namespace
