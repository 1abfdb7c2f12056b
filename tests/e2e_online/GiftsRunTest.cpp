// The gifts window end to end: six sandbox friends send energy and one accepted the player's
// invitation; the player, out of energy, logs in from the gifts window and accepts everything:
// five gifts are taken, the sixth stays, the invitation reward pays one gold and leaves the
// backend. With one unit spent again, the sixth is refused by the daily limit. The ads banner
// goes with the gifts window however the login in it went.
#include "DevServerProcess.h"
#include "RecordsFixtures.h"
#include "e2e/RunProgram.h"
#include "e2e/ShotsAndRecords.h"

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

const fs::path kShots = fs::path(CHAINPAW_BINARY_DIR) / "tests" / "e2e_online" / "shots";
const std::string kAlex = "100000000000001";
const std::string kOlga = "100000000000009";
// 2026-12-27 20:00 UTC.
constexpr std::int64_t kStart = 1798401600000;
constexpr std::int64_t kQuarter = 900000;

// From the menu to the map, the gifts window, LOGIN there, then tick all and ACCEPT.
const std::string kAcceptAll = "wait 6\ntap 540 1517\nwait 3\nexpect-screen map\ntap 470 1824\nwait 1.5\n"
                               "expect-screen social\ntap 540 1105\nwait 8\ntap 910 1375\ntap 577 1375\nwait 0.8\n";

class GiftsRun : public ::testing::Test {
protected:
    void SetUp() override {
        for (const fs::path& needed : {fs::path(e2e::DevServerProcess::executable()), fs::path(CHAINPAW_EXE)})
            if (!fs::exists(needed)) GTEST_SKIP() << needed << " is not built";
        devserver.start();
        const std::string base = "http://127.0.0.1:" + std::to_string(devserver.port());
        const json settings = {{"localFileKey", fileKey},     {"databaseKey", databaseKey},
                               {"databaseUrl", base + "/db"}, {"bucketUrl", base + "/bucket"},
                               {"webUrl", base + "/web"},     {"probeUrl", base + "/probe"},
                               {"storePage", base + "/web/store"}, {"graphUrl", base + "/graph"},
                               {"socialAppId", "100000000000000"}};
        std::ofstream(settingsFile) << settings.dump();
        json friends = json::array();
        for (int i = 2; i <= 7; ++i) {
            const std::string fid = "10000000000000" + std::to_string(i);
            friends.push_back(fid);
            ASSERT_TRUE(devserver.adminPut("devSocial/" + fid,
                                           json{{"name", "Friend " + std::to_string(i)}, {"friends", {kAlex}},
                                                {"plays", true}}.dump()));
        }
        friends.push_back(kOlga);
        ASSERT_TRUE(devserver.adminPut("devSocial/" + kOlga, json{{"name", "Olga"}, {"friends", {kAlex}}}.dump()));
        ASSERT_TRUE(devserver.adminPut("devSocial/" + kAlex, json{{"name", "Alex"}, {"friends", friends},
                                                                   {"plays", true}}.dump()));
        for (const auto& fid : friends) {
            if (fid == kOlga) continue;
            ASSERT_TRUE(devserver.adminPost("/admin/social/request",
                                            json{{"from", fid}, {"to", kAlex}, {"data", "energy"}}.dump()));
        }
        ASSERT_TRUE(devserver.adminPost("/admin/social/accept-invite", json{{"from", kOlga}, {"to", kAlex}}.dump()));
        // Every unit of energy spent: five due times ahead.
        writeRecord({{"lvlInfo", {{"maxLvl", 1}}},
                     {"payInfo", {{"gameCoins", 1000}, {"premCoins", 10}, {"keys", 5},
                                  {"boosters", {3, 3, 3, 3, 3}}, {"firstPaidLvl", 0}}},
                     {"energyRegeneration", {kStart + kQuarter, kStart + 2 * kQuarter, kStart + 3 * kQuarter,
                                             kStart + 4 * kQuarter, kStart + 5 * kQuarter}},
                     {"comics", {true, true, true}}});
        fs::create_directories(kShots);
    }

    void writeRecord(const json& record) {
        fs::create_directories(storage);
        platform::FileRoot root(storage, false);
        platform::Log log;
        records::Utilities files(root, fileKey, log);
        ASSERT_TRUE(files.wrightData(record, "configurators/user"));
    }
    json record() const {
        platform::FileRoot root(storage, false);
        platform::Log log;
        records::Utilities files(root, fileKey, log);
        return files.readData(json(nullptr), "configurators/user");
    }
    json node(const std::string& path) { return json::parse(devserver.adminGet(path), nullptr, false); }

    // A run from `startMs`; its tokens are judged ten minutes ahead, since a headless run goes
    // faster than the wall clock.
    // `socialUser` empty: no user is chosen ahead, the sandbox's login panel asks.
    ProgramResult play(const std::string& script, std::int64_t startMs, const std::string& socialUser = "1") {
        EXPECT_TRUE(devserver.setClock(startMs + 600000));
        const fs::path file = world.path() / "gifts.script";
        std::ofstream(file) << script;
        std::vector<std::string> arguments = {"--headless", "--seed", "4", "--storage", storage.string(),
                                              "--settings", settingsFile.string(), "--now", std::to_string(startMs),
                                              "--script", file.string()};
        if (!socialUser.empty()) arguments.insert(arguments.end(), {"--social-user", socialUser});
        return runProgram(CHAINPAW_EXE, arguments, world.path());
    }
    static std::string shot(const std::string& name) { return "shot " + (kShots / name).string() + "\n"; }

    TempFolder world;
    e2e::DevServerProcess devserver{world.path() / "server", databaseKey};
    fs::path settingsFile = world.path() / "settings.json";
    fs::path storage = world.path() / "storage";
};

TEST_F(GiftsRun, FiveGiftsADayAndTheInvitationRewardPaidOnce) {
    ProgramResult run = play(kAcceptAll + shot("gifts-accepted.png") + "wait 3\nback\nwait 1\n", kStart);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    json saved = record();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["socialGifts"].size(), 5u) << saved.dump();
    EXPECT_TRUE(saved["energyRegeneration"].empty()) << "five units back: " << saved["energyRegeneration"];
    EXPECT_EQ(saved["payInfo"]["premCoins"], 11) << "one gold for Olga's accepted invitation";
    EXPECT_EQ(node("invitationsReward/" + kAlex), json(nullptr)) << "the paid reward leaves the node";
    const json left = node("devSocialRequests/" + kAlex);
    ASSERT_TRUE(left.is_object()) << left;
    EXPECT_EQ(left.size(), 1u) << "the sixth gift waits: " << left;

    // An hour later one unit is spent: the sixth gift meets the daily limit and stays.
    const std::int64_t later = kStart + 4 * kQuarter;
    saved["energyRegeneration"] = {later + kQuarter};
    writeRecord(saved);
    run = play(kAcceptAll + shot("gifts-daily-limit.png") + "wait 3\nback\nwait 1\n", later);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    saved = record();
    EXPECT_EQ(saved["socialGifts"].size(), 5u);
    EXPECT_EQ(saved["energyRegeneration"].size(), 1u) << "no energy from the refused gift";
    EXPECT_EQ(saved["payInfo"]["premCoins"], 11) << "the reward is not paid again";
    EXPECT_EQ(node("devSocialRequests/" + kAlex).size(), 1u);
}

// Whether a shot shows the ads sandbox's dark banner strip along its bottom edge (its two ends,
// clear of the caption).
bool showsBanner(const Picture& shot) {
    if (shot.width == 0) return false;
    const int y = shot.height - 10;
    return shot.pixel(4, y) == 0x2B2B2Bu && shot.pixel(shot.width - 5, y) == 0x2B2B2Bu;
}

TEST_F(GiftsRun, TheBannerGoesWithTheGiftsWindowWhateverTheLoginInItDid) {
    // LOGIN with the user chosen ahead, through the login panel (its first row), and a cancelled
    // panel; then the gifts window goes with the back key, then again after opening once more.
    const std::string toGifts = "wait 6\ntap 540 1517\nwait 3\nexpect-screen map\nwait 2\ntap 470 1824\nwait 1.5\n"
                                "expect-screen social\n";
    const std::string leave = "back\nwait 1.5\nexpect-screen map\n";
    struct Case {
        const char* name;
        std::string socialUser;
        std::string login;
        // How the gifts window goes after the login: the back key, unless the login took it away.
        std::string close = "back\nwait 1.5\nexpect-screen map\n";
    };
    // The cases share the dev server: the first login links the sandbox user to its record, so each
    // later login from a new record is asked the merge question.
    const Case cases[] = {
        {"chosen", "1", "tap 540 1105\nwait 8\n"},
        {"merge-no", "", "tap 540 1105\nwait 2\nexpect-screen socialLogin\ntap 540 467\nwait 4\n"
                         "expect-screen question\ntap 755 1770\nwait 4\nexpect-screen social\n"},
        {"merge-yes", "1", "tap 540 1105\nwait 4\nexpect-screen question\ntap 325 1770\nwait 8\n",
         "expect-screen map\n"},
        {"cancelled", "", "tap 540 1105\nwait 2\nexpect-screen socialLogin\nback\nwait 1\nexpect-screen social\n"},
        // SEND after the login: the window gives way to the web view stand-in, whose SEND ends on the map.
        {"send", "1", "tap 540 1105\nwait 4\nexpect-screen question\ntap 755 1770\nwait 4\nexpect-screen social\n",
         "tap 330 1620\nwait 1.5\nexpect-screen facebook\ntap 194 550\ntap 756 1650\nwait 2\nexpect-screen map\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(storage);
        writeRecord({{"lvlInfo", {{"maxLvl", 1}}}, {"comics", {true, true, true}}});
        const std::string prefix = (kShots / c.name).string();
        const std::string script = toGifts + "shot " + prefix + "-open.png\n" + c.login + "shot " + prefix +
                                   "-after-login.png\n" + c.close + "shot " + prefix + "-map.png\n" +
                                   "tap 470 1824\nwait 1.5\nexpect-screen social\n" + leave + "shot " + prefix +
                                   "-map-again.png\n";
        const ProgramResult run = play(script, kStart, c.socialUser);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(showsBanner(load(prefix + "-open.png"))) << "the banner stands under the open gifts window";
        EXPECT_FALSE(showsBanner(load(prefix + "-map.png"))) << "the banner went with the window";
        EXPECT_FALSE(showsBanner(load(prefix + "-map-again.png"))) << "and again at the next close";
    }
}

} // namespace
