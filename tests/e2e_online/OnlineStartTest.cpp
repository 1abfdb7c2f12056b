// The online start-up end to end: Server and UserData in-process on virtual time, the real HTTP
// client, and the dev server as a child process on a free loopback port.
#include "DevServerProcess.h"
#include "OnlineRig.h"

#include "records/DefaultTables.h"

#include <gtest/gtest.h>

using nlohmann::json;
using records::testing::databaseKey;
using records::testing::OnlineRig;
using records::testing::TempFolder;

namespace {

const char* const kFiles[] = {"configurators/user", "configurators/locations", "configurators/language",
                              "configurators/daily", "configurators/balance"};

class OnlineStart : public ::testing::Test {
protected:
    // A first report that comes as offline loads the location once more than a start that comes
    // online; probes a few virtual seconds apart keep the runs short.
    static constexpr double kProbeSeconds = 5;

    void SetUp() override {
        if (!std::filesystem::exists(e2e::DevServerProcess::executable())) GTEST_SKIP() << "devserver is not built";
        devserver.start();
    }

    // A run of the game over the same storage folder; each later run starts an hour later.
    std::unique_ptr<OnlineRig> launch() {
        auto rig = std::make_unique<OnlineRig>(world.path() / "storage");
        rig->clock.advance(3600.0 * runs++);
        EXPECT_TRUE(devserver.setClock(rig->clock.wallMillis()));
        rig->useBackend(devserver.port());
        internetServices::ServerOptions phone;
        phone.isAndroid = true; // creates the player on the backend
        phone.probeSeconds = kProbeSeconds;
        rig->start(phone);
        return rig;
    }
    // Runs until the online sequence has run and every request has answered.
    void settleOnline(OnlineRig& rig) {
        ASSERT_TRUE(rig.pumpUntil([&] { return rig.stepLog.dailyInits > 0 || rig.server->isBlocked(); }));
        ASSERT_TRUE(rig.settle(0.5));
    }
    json backendNode(const std::string& node) { return json::parse(devserver.adminGet(node), nullptr, false); }

    TempFolder world;
    e2e::DevServerProcess devserver{world.path() / "server", databaseKey};
    int runs = 0;
};

TEST_F(OnlineStart, FirstStartCreatesEverythingAndASecondStartReadsItBack) {
    int64_t uid = 0;
    json firstRecord;
    {
        auto rig = launch();
        settleOnline(*rig);
        for (const char* file : kFiles) EXPECT_TRUE(rig->storedFile(file).is_object()) << file;
        uid = rig->user->uid();
        ASSERT_GT(uid, 0);
        firstRecord = rig->storedFile("configurators/user");
        EXPECT_EQ(firstRecord["uid"], uid);
        EXPECT_EQ(firstRecord["personalInfo"]["registrationDate"], OnlineRig::kStartMillis);
        EXPECT_EQ(rig->stepLog.locationLoads, 1);
    }
    const std::string id = std::to_string(uid);
    EXPECT_TRUE(backendNode("user_personalStats/" + id).is_object());
    EXPECT_EQ(backendNode("user_lvlInfo/" + id)["maxLvl"], 1);
    EXPECT_EQ(backendNode("user_payInfo/" + id + "/resources")["gameCoins"], 1000);
    EXPECT_EQ(backendNode("user_personalStats/" + id)["fcm"], "desktop-sandbox-push-token");

    auto again = launch();
    settleOnline(*again);
    EXPECT_EQ(again->user->uid(), uid) << "no second player";
    EXPECT_EQ(again->user->userData["personalInfo"]["registrationDate"], OnlineRig::kStartMillis);
    EXPECT_EQ(again->tables->locations.data(), again->tables->locations.builtIn());
    for (const char* file : kFiles) EXPECT_TRUE(again->storedFile(file).is_object()) << file;
}

TEST_F(OnlineStart, WinOfflineThenOnlineReachesTheBackend) {
    int64_t uid = 0;
    {
        auto rig = launch();
        settleOnline(*rig);
        uid = rig->user->uid();
    }
    ASSERT_TRUE(devserver.fault(R"({"prefix":"/probe","kind":"status","status":503})"));
    auto rig = launch();
    ASSERT_TRUE(rig->pumpUntil([&] { return rig->stepLog.locationLoads == 1; }));
    EXPECT_FALSE(rig->server->online);
    rig->user->lvlWin(1, 4321, 3);
    EXPECT_EQ(rig->storedFile("configurators/user")["lvlInfo"]["lvl_1"]["score"], 4321);

    ASSERT_TRUE(devserver.clearFaults());
    // The backend's reads of the player's stats answer late, so the start-up's own writes (the
    // stamp among them) land before any read: the upload must not hang on comparing dates.
    ASSERT_TRUE(devserver.fault(R"({"prefix":"/db/user_personalStats","kind":"slow","delayMs":1500,"method":"GET"})"));
    ASSERT_TRUE(rig->pumpUntil([&] { return rig->server->online; }));
    settleOnline(*rig);
    ASSERT_TRUE(rig->settle(1.0));
    const json lvlInfo = backendNode("user_lvlInfo/" + std::to_string(uid));
    EXPECT_EQ(lvlInfo["maxLvl"], 2);
    EXPECT_EQ(lvlInfo["lvl_1"]["score"], 4321);
    EXPECT_EQ(lvlInfo["lvl_1"]["stars"], 3);
}

TEST_F(OnlineStart, NewerConfiguratorIsDownloadedTakenAtOnceAndStoredSigned) {
    json balance = records::defaultBalanceData();
    balance["v"] = 5;
    balance["game_booster"] = {1, 2, 3, 4, 5};
    devserver.putObject("configurators/balance", balance.dump());
    ASSERT_TRUE(devserver.adminPut("configuratorsVersions/balance", "5"));
    devserver.putObject("configurators/language", R"({"v":2,"en":{"PLAY":"GO"}})");
    ASSERT_TRUE(devserver.adminPut("configuratorsVersions/language", "2"));
    ASSERT_TRUE(devserver.adminPut("configuratorsVersions/daily", "0")); // equal: nothing to fetch

    auto rig = launch();
    ASSERT_TRUE(rig->pumpUntil([&] { return rig->tables->balance.version() == 5; }));
    ASSERT_TRUE(rig->settle(0.5));
    EXPECT_EQ(rig->tables->balance.data(), balance);
    EXPECT_EQ(rig->storedFile("configurators/balance"), balance);
    EXPECT_EQ(rig->tables->language.L()["PLAY"], "GO");
    EXPECT_EQ(rig->tables->daily.data(), rig->tables->daily.builtIn());

    // The next start keeps the stored table, newer than the built-in one.
    rig.reset();
    auto again = launch();
    EXPECT_EQ(again->tables->balance.version(), 5);
}

TEST_F(OnlineStart, CriticalVersionGateShowsTheUpdateScreen) {
    ASSERT_TRUE(devserver.adminPut("v", "\"3_c\""));
    auto rig = launch();
    ASSERT_TRUE(rig->pumpUntil([&] { return rig->server->isBlocked(); }));
    ASSERT_TRUE(rig->settle(3 * kProbeSeconds)); // several probe rounds
    EXPECT_FALSE(rig->server->online);
    EXPECT_EQ(rig->stepLog.updateScreens.size(), 1u);
    EXPECT_EQ(rig->stepLog.locationLoads, 0);
    EXPECT_EQ(rig->user->uid(), 0) << "no player created behind the gate";
    EXPECT_EQ(devserver.adminGet("user_personalStats"), "null");
}

// One fault switched on for a whole run of the game that already has a player.
class UnderFault : public OnlineStart, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnderFault, GameKeepsRunningAndTheRecordIntact) {
    int64_t uid = 0;
    {
        auto rig = launch();
        settleOnline(*rig);
        uid = rig->user->uid();
        rig->user->lvlWin(1, 100, 1);
    }
    ASSERT_TRUE(devserver.adminPut("freeGold/77", "5"));
    ASSERT_TRUE(devserver.adminPut("configuratorsVersions/balance", "9"));
    ASSERT_TRUE(devserver.fault(GetParam()));

    auto rig = launch();
    rig->user->userData["personalInfo"]["facebook"] = 77; // collects free gold at the report
    ASSERT_TRUE(rig->pumpUntil([&] { return rig->server->online; }));
    for (int i = 0; i < 90; ++i) rig->frame();
    rig->user->lvlWin(2, 50, 1);
    ASSERT_TRUE(rig->settle(0.2));

    const json stored = rig->storedFile("configurators/user");
    ASSERT_TRUE(stored.is_object()) << "the record still verifies";
    EXPECT_EQ(stored["uid"], uid);
    EXPECT_EQ(stored["lvlInfo"]["maxLvl"], 3);
    EXPECT_EQ(stored["lvlInfo"]["lvl_1"]["score"], 100);
    EXPECT_EQ(rig->tables->balance.data(), rig->tables->balance.builtIn()) << "no broken table taken";
    EXPECT_LE(stored["payInfo"]["premCoins"].get<int64_t>(), 15) << "garbage credits nothing";
}

INSTANTIATE_TEST_SUITE_P(Faults, UnderFault,
                         ::testing::Values(R"({"prefix":"/db","kind":"status","status":500})",
                                           R"({"prefix":"/db","kind":"garbage"})",
                                           R"({"prefix":"/db","kind":"hang","delayMs":300})",
                                           R"({"prefix":"/db","kind":"slow","delayMs":200})",
                                           R"({"prefix":"/db/user_","kind":"garbage"})",
                                           R"({"prefix":"/db/configuratorsVersions","kind":"garbage"})",
                                           R"({"prefix":"/bucket","kind":"garbage"})",
                                           R"({"prefix":"/db/freeGold","kind":"garbage"})"));

} // namespace
