// The player record against a scripted backend: creation, upload, download, level results,
// purchases, free gold and the auth token.
#include "RecordsFixtures.h"

#include "internetServices/RecordRules.h"
#include "internetServices/UserData.h"
#include "platform/crypto/WebToken.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Settings.h"

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;
using records::testing::databaseKey;
using records::testing::FakeRequests;
using records::testing::fileKey;
using records::testing::FilesFixture;

namespace {

// Drives one player record, user, through wins, purchases, uploads and downloads, and compares
// three views of it: userData in memory, the signed file on disk and the requests the backend
// collected. Requests wait in backend.sent until a test replies with answer or fail by index, so
// the test decides the order and outcome of the replies. Many tests set userData directly, then
// call a method and look at the paths sent. A uid of 0 means a player not yet created.
constexpr int64_t kNow = 1798000000000;

class UserDataTest : public ::testing::Test, protected FilesFixture {
protected:
    UserDataTest() {
        settings.databaseUrl = "http://db.test";
        settings.databaseKey = databaseKey;
        user.setRequests(&backend);
        // What the record's file held as each request left.
        backend.beforeSend = [this](const records::testing::SentRequest&) { storedAtSend.push_back(storedRecord()); };
        user.readData();
    }

    // Reads the file itself, not user.userData, so a test sees what was really saved. The payload
    // is dereferenced without a check, so the file must hold a record that verifies under fileKey;
    // this also applies at each send, since beforeSend calls it.
    json storedRecord() const { return *platform::verifyHs256Token(text("configurators/user"), fileKey).payload; }
    // Changes memory only. The fid set here becomes the last part of the social paths: 77 gives
    // user_maxLvl_byFid/77.
    void makeSocialPlayer(int64_t fid) {
        user.userData["provider"] = "facebook";
        user.userData["personalInfo"]["facebook"] = fid;
    }
    // Fills levels 1 to maxLvl in memory without saving or sending. Scores grow with the level:
    // setMaxLvl(5, 100) gives level 3 a score of 300. Nodes above maxLvl are left as they were.
    void setMaxLvl(int64_t maxLvl, int64_t scoreOf = 10) {
        json& lvlInfo = user.userData["lvlInfo"];
        lvlInfo["maxLvl"] = maxLvl;
        for (int64_t n = 1; n <= maxLvl; ++n) lvlInfo[internetServices::levelKey(n)] = {{"score", scoreOf * n}, {"stars", 1}, {"replaysToWin", 1}};
    }

    // Counts in milliseconds, while advance takes seconds: advance(60) moves the time to kNow +
    // 60000. It does not run by itself, so tests can name exact stamps and paths.
    platform::Clock clock = platform::Clock::virtualAt(kNow);
    platform::Settings settings;
    platform::Random random{7};
    FakeRequests backend;
    // Clearing backend.sent does not clear this list, so the indexes agree only in a test that has
    // not cleared the requests.
    std::vector<json> storedAtSend; // parallel to backend.sent
    // Declared last, so the clock, settings, random and backend it works with are built before it
    // and destroyed after it.
    internetServices::UserData user{files, clock, settings, random, log};
};

TEST_F(UserDataTest, FirstReadWritesTheDefaults) {
    EXPECT_EQ(storedRecord(), internetServices::defaultUserData());
    EXPECT_EQ(user.userData, internetServices::defaultUserData());
}

TEST_F(UserDataTest, ResultsOfflineAreOnDiskAtOnce) {
    backend.online = false;
    clock.advance(60);
    user.lvlWin(1, 500, 2);
    EXPECT_EQ(storedRecord()["personalInfo"]["lastConnectDate"], kNow + 60000) << "marked newer than the backend";
    // Winning level 1 opens level 2, so maxLvl is the next level to play, not the last one won.
    EXPECT_EQ(storedRecord()["lvlInfo"]["maxLvl"], 2);
    EXPECT_EQ(storedRecord()["lvlInfo"]["lvl_1"]["score"], 500);
    user.lvlLose(2);
    EXPECT_EQ(storedRecord()["lvlInfo"]["lvl_2"]["replaysToWin"], 1);
    EXPECT_TRUE(backend.sent.empty()) << "offline a result sends nothing";
}

TEST_F(UserDataTest, WinOnlineSendsTheLevelAndTheNewMaxLevel) {
    user.userData["uid"] = 5;
    makeSocialPlayer(77);
    user.lvlWin(1, 500, 2);
    const auto puts = backend.paths("PUT");
    EXPECT_NE(std::find(puts.begin(), puts.end(), "user_lvlInfo/5/maxLvl"), puts.end());
    EXPECT_NE(std::find(puts.begin(), puts.end(), "user_maxLvl_byFid/77"), puts.end());
    // find gives -1 when no request matches, so the ASSERT has to come before the index is cast to
    // an unsigned type.
    const int levelPut = backend.find("user_lvlInfo/5/lvl_1", "PUT");
    ASSERT_GE(levelPut, 0);
    EXPECT_EQ(json::parse(backend.sent[static_cast<std::size_t>(levelPut)].data),
              (json{{"score", 500}, {"stars", 2}, {"replaysToWin", 1}}));
    EXPECT_EQ(storedAtSend.at(static_cast<std::size_t>(levelPut))["lvlInfo"]["lvl_1"]["score"], 500)
        << "the result is on disk before it is sent";
}

// Before the player is created (uid 0) nothing goes to the player's nodes, whatever changes: every
// install would otherwise write the same backend record. The change is still on disk.
TEST_F(UserDataTest, NothingIsSentBeforeThePlayerHasAnId) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"personal info", [this] { user.savePersonalInfo(); }},
        {"pay info", [this] { user.payInfo()["keys"] = 9; user.savePayInfo(); }},
        {"level info", [this] { user.saveLvlInfo(); }},
        {"a win", [this] { user.lvlWin(1, 500, 2); }},
        {"the stamp", [this] { user.saveLastConnectDate(); }},
        {"an offer", [this] { user.saveOffer({{"type", "premCoins"}, {"premCoins", 100}}); }},
        {"a sync", [this] { user.synchronizeDataToServer(); }},
        {"a download", [this] { user.synchronizeDataToLocal(); }},
    };
    // The changes run in order on the same record, so their effects add up, and the checks after
    // the loop see both the keys and the won level.
    for (const auto& [name, change] : changes) {
        change();
        // front() is evaluated only when the check fails, and then sent has at least one entry.
        EXPECT_TRUE(backend.sent.empty()) << name << " sent " << backend.sent.front().path();
        backend.sent.clear();
    }
    EXPECT_EQ(storedRecord()["payInfo"]["keys"], 9);
    EXPECT_EQ(storedRecord()["lvlInfo"]["lvl_1"]["score"], 500);
    // A social player's own nodes are keyed by the social id and still go.
    makeSocialPlayer(77);
    // The earlier win left the highest level at 2, so winning level 2 raises it and there is a new
    // maximum to send, while the uid is still 0.
    user.lvlWin(2, 300, 1);
    EXPECT_GE(backend.find("user_maxLvl_byFid/77", "PUT"), 0);
    EXPECT_EQ(backend.find("user_lvlInfo/0/maxLvl", "PUT"), -1);
}

// A rejected record (a bad signature, a damaged file) is no new player: the last copy that read
// back verified is restored, and online the backend's copy for that uid is taken.
TEST_F(UserDataTest, ARejectedRecordComesBackFromTheLastGoodCopyAndThenFromTheBackend) {
    user.userData["uid"] = 77;
    setMaxLvl(9);
    ASSERT_TRUE(user.wrightData());
    user.readData(); // a verified read keeps the good copy

    // Three kinds of damage: no token at all, a token cut to its first 40 characters, and a whole
    // token signed with another key. The last carries uid 5, so accepting it would show up against
    // the expected 77.
    const std::string damaged[] = {"garbage", text("configurators/user").substr(0, 40),
                                   platform::encodeHs256Token({{"uid", 5}}, "another-key-000000000000000000000000000")};
    for (const std::string& bad : damaged) {
        ASSERT_TRUE(root.write("configurators/user", bad));
        // A new object on the same files stands for a restart of the game: nothing can come from
        // the memory of user.
        internetServices::UserData again{files, clock, settings, random, log};
        again.setRequests(&backend);
        lines.clear();
        again.readData();
        EXPECT_EQ(again.uid(), 77) << bad;
        EXPECT_EQ(again.userData["lvlInfo"]["maxLvl"], 9);
        EXPECT_EQ(storedRecord()["uid"], 77) << "the good copy is back in the file";
        bool said = false;
        for (const auto& line : lines) said |= line.find("restored") != std::string::npos;
        EXPECT_TRUE(said) << "the log says so";

        // Online, the backend's copy of that player is read before anything is sent.
        backend.sent.clear();
        again.synchronizeDataToServer();
        ASSERT_FALSE(backend.sent.empty());
        // After a restore, a call to upload turns into a download first. The restored copy may be
        // older than the backend's, and sending it could overwrite newer progress.
        EXPECT_TRUE(backend.paths("PUT").empty());
        const int levels = backend.find("user_lvlInfo/77", "GET");
        ASSERT_GE(levels, 0);
        // Level 12 is above the restored 9, which shows that the backend's copy was taken.
        backend.answer(static_cast<std::size_t>(levels), R"({"maxLvl":12,"lvl_11":{"score":5,"stars":1,"replaysToWin":1}})");
        EXPECT_EQ(again.userData["lvlInfo"]["maxLvl"], 12);
    }
}

// The record is damaged after a session of play: what that session saved (a won level, coins)
// comes back, not the state of the session's start.
TEST_F(UserDataTest, ARejectedRecordComesBackWithWhatTheLastSessionSaved) {
    user.userData["uid"] = 77;
    setMaxLvl(3);
    ASSERT_TRUE(user.wrightData());
    user.readData(); // the start of a session

    // The record read above held level 3, so a restore from that moment would show 3 rather than
    // 4.
    setMaxLvl(4);
    user.userData["payInfo"]["gameCoins"] = 1050;
    ASSERT_TRUE(user.wrightData()); // saved during play

    const std::string whole = text("configurators/user");
    // Half of the token lacks the signature at its end, so the read rejects it.
    ASSERT_TRUE(root.write("configurators/user", whole.substr(0, whole.size() / 2)));
    internetServices::UserData again{files, clock, settings, random, log};
    again.readData();
    EXPECT_EQ(again.userData["lvlInfo"]["maxLvl"], 4);
    EXPECT_EQ(again.userData["payInfo"]["gameCoins"], 1050);
    EXPECT_EQ(storedRecord()["lvlInfo"]["maxLvl"], 4) << "the restored record is written back";
}

TEST_F(UserDataTest, AWronglyTypedSectionIsReplacedAloneAtReadAndTheFileMended) {
    json stored = internetServices::defaultUserData();
    stored["uid"] = 77;
    // The file is validly signed, so this is not the rejected-record case: only the type of one
    // section is wrong.
    stored["payInfo"] = "broken";
    stored["lvlInfo"] = {{"maxLvl", 4}, {"lvl_1", {{"score", 10}, {"stars", 1}, {"replaysToWin", 1}}}};
    ASSERT_TRUE(files.wrightData(stored, "configurators/user"));
    internetServices::UserData again{files, clock, settings, random, log};
    lines.clear();
    again.readData();
    EXPECT_EQ(again.userData["payInfo"], internetServices::defaultUserData()["payInfo"]);
    EXPECT_EQ(again.userData["lvlInfo"]["maxLvl"], 4) << "the other sections stay";
    EXPECT_EQ(again.uid(), 77);
    EXPECT_TRUE(storedRecord()["payInfo"].is_object()) << "the file is mended";
    bool said = false;
    for (const auto& line : lines) said |= line.find("payInfo") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(UserDataTest, WithoutAGoodCopyARejectedRecordStartsANewPlayerAndSaysSo) {
    ASSERT_TRUE(root.write("configurators/user", "garbage"));
    internetServices::UserData fresh{files, clock, settings, random, log};
    lines.clear();
    fresh.readData();
    EXPECT_EQ(fresh.uid(), 0);
    bool said = false;
    for (const auto& line : lines) said |= line.find("new player") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(UserDataTest, FriendsScoreNodeGetsTheStoredBest) {
    makeSocialPlayer(77);
    setMaxLvl(5, 100); // level 3 holds 300 with one star
    // Three stars beat the stored one, so the result is worth sending, but 120 is below the stored
    // 300 and the score node must get 300.
    user.lvlWin(3, 120, 3);
    const int scorePut = backend.find("user_lvlScore_byFid/lvl_3/77", "PUT");
    ASSERT_GE(scorePut, 0);
    EXPECT_EQ(backend.sent[static_cast<std::size_t>(scorePut)].data, "300");
}

TEST_F(UserDataTest, EqualStarsAndLowerScoreSendNothing) {
    setMaxLvl(5, 100);
    user.lvlWin(3, 10, 1);
    EXPECT_TRUE(backend.sent.empty());
}

TEST_F(UserDataTest, HigherScoreAndMoreStarsSendTheLevelTwice) {
    user.userData["uid"] = 5;
    makeSocialPlayer(77);
    setMaxLvl(5, 100);
    // 900 beats the stored 300 and three stars beat one; each improvement sends the level and its
    // score, hence two of both.
    user.lvlWin(3, 900, 3);
    const auto puts = backend.paths("PUT");
    EXPECT_EQ(std::count(puts.begin(), puts.end(), "user_lvlInfo/5/lvl_3"), 2);
    EXPECT_EQ(std::count(puts.begin(), puts.end(), "user_lvlScore_byFid/lvl_3/77"), 2);
}

// A record that never recorded what reached the backend sends every section once, with the
// social scores of the last levels; no date is read first.
TEST_F(UserDataTest, ARecordWithoutItsUnsentListUploadsEverySectionOnce) {
    user.userData["uid"] = 5;
    makeSocialPlayer(77);
    // With maxLvl 150 the scores go from level 149 down to 51, which makes 99. Level 150, still to
    // be won, is left out although setMaxLvl gave it a score.
    setMaxLvl(150);
    // A missing list means that what the backend holds is unknown, so every section goes; an empty
    // array means that nothing is waiting.
    user.userData.erase(internetServices::UserData::kUnsentSections);
    user.synchronizeDataToServer();
    EXPECT_TRUE(backend.paths("GET").empty()) << "the decision reads nothing from the backend";

    std::vector<std::string> scores;
    for (const auto& path : backend.paths("PUT")) {
        if (path.rfind("user_lvlScore_byFid/", 0) == 0) scores.push_back(path);
    }
    ASSERT_EQ(scores.size(), 99u);
    EXPECT_EQ(scores.front(), "user_lvlScore_byFid/lvl_149/77");
    EXPECT_EQ(scores.back(), "user_lvlScore_byFid/lvl_51/77");
    const auto puts = backend.paths("PUT");
    for (const char* section : {"user_personalStats/5", "user_lvlInfo/5", "user_payInfo/5/resources", "user_lvlInfo/5/maxLvl"}) {
        EXPECT_NE(std::find(puts.begin(), puts.end(), section), puts.end()) << section;
    }
    // Once the backend has taken them, the next start sends nothing.
    for (std::size_t i = 0; i < backend.sent.size(); ++i) backend.answer(i, "{}");
    // A section leaves the list when its send is answered, and the shortened list is saved, so the
    // file shows it too.
    EXPECT_EQ(storedRecord()[internetServices::UserData::kUnsentSections], json::array());
    backend.sent.clear();
    user.synchronizeDataToServer();
    EXPECT_TRUE(backend.sent.empty());
}

// What goes at a report is what changed since the backend last took it: an offline win, a pay
// change that did not arrive; never a section the backend already has, whatever the dates.
TEST_F(UserDataTest, SyncSendsWhatChangedSinceTheLastUpload) {
    user.userData["uid"] = 5;
    // Starts from a backend that has everything, so what is unsent later comes from this test's
    // own changes.
    user.userData[internetServices::UserData::kUnsentSections] = json::array();
    backend.online = false;
    user.lvlWin(1, 500, 2);
    backend.online = true;
    user.payInfo()["keys"] = 8;
    user.savePayInfo();
    backend.fail(0); // the pay section did not arrive
    backend.sent.clear();
    // The backend's date says nothing here: the start-up's own stamp may already have reached it.
    user.saveLastConnectDate();
    backend.answer(0, "{}");
    backend.sent.clear();

    user.synchronizeDataToServer();
    const auto puts = backend.paths("PUT");
    EXPECT_NE(std::find(puts.begin(), puts.end(), "user_lvlInfo/5"), puts.end()) << "the offline win";
    EXPECT_NE(std::find(puts.begin(), puts.end(), "user_payInfo/5/resources"), puts.end()) << "the failed send";
    EXPECT_EQ(std::find(puts.begin(), puts.end(), "user_personalStats/5"), puts.end()) << "nothing changed there";
    const int levels = backend.find("user_lvlInfo/5", "PUT");
    ASSERT_GE(levels, 0);
    EXPECT_EQ(json::parse(backend.sent[static_cast<std::size_t>(levels)].data)["lvl_1"]["score"], 500);

    // A change made while a copy is on its way is not cleared by that copy's answer.
    const int pay = backend.find("user_payInfo/5/resources", "PUT");
    // The request under way carries 8 keys. The change to 9 comes before its answer, so the
    // section must stay listed, or the next sync would not send the 9.
    user.payInfo()["keys"] = 9;
    user.savePayInfo();
    backend.answer(static_cast<std::size_t>(pay), "{}");
    const json unsent = user.userData[internetServices::UserData::kUnsentSections];
    EXPECT_NE(std::find(unsent.begin(), unsent.end(), "payInfo"), unsent.end());
}

TEST_F(UserDataTest, AnonymousUploadSendsNoScores) {
    user.userData["uid"] = 5;
    setMaxLvl(3);
    user.userData.erase(internetServices::UserData::kUnsentSections);
    user.synchronizeDataToServer();
    EXPECT_FALSE(backend.paths("PUT").empty());
    for (const auto& path : backend.paths("PUT")) EXPECT_EQ(path.find("byFid"), std::string::npos) << path;
}

TEST_F(UserDataTest, SocialPlayerUploadFromLevelThreeSendsLevelsTwoAndOne) {
    user.userData["uid"] = 8;
    makeSocialPlayer(5);
    // Level 3 is still to be won, so scores go for 2 and then 1; the range stops at level 1 when
    // there are fewer than 99 levels below.
    setMaxLvl(3);
    user.synchronizeDataToServer();
    std::vector<std::string> scores;
    for (const auto& path : backend.paths("PUT")) {
        if (path.find("lvlScore") != std::string::npos) scores.push_back(path);
    }
    EXPECT_EQ(scores, (std::vector<std::string>{"user_lvlScore_byFid/lvl_2/5", "user_lvlScore_byFid/lvl_1/5"}));
}

TEST_F(UserDataTest, CreateUserTakesTheFirstFreeId) {
    user.createUser();
    ASSERT_EQ(backend.sent.size(), 1u);
    const std::string firstPath = backend.sent[0].path();
    // The request reads the name stored under the drawn id: a name means the id is taken, null
    // means it is free.
    backend.answer(0, "\"somebody\"");
    ASSERT_EQ(backend.sent.size(), 2u);
    EXPECT_NE(backend.sent[1].path(), firstPath) << "a taken id is drawn again";
    backend.answer(1, "null");
    const int64_t uid = user.uid();
    ASSERT_GE(uid, 1);
    EXPECT_EQ(backend.sent[1].path(), "user_personalStats/" + std::to_string(uid) + "/name");
    // A new id gets every section at once.
    const std::string id = std::to_string(uid);
    for (const std::string& path : {"user_personalStats/" + id, "user_lvlInfo/" + id, "user_payInfo/" + id + "/resources",
                                    "user_lvlInfo/" + id + "/maxLvl"}) {
        EXPECT_GE(backend.find(path, "PUT"), 0) << path;
    }
    EXPECT_EQ(storedRecord()["uid"], uid);
}

TEST_F(UserDataTest, CreateUserGivesUpAfterAFewTakenIds) {
    user.createUser();
    // Each taken reply draws another id and sends one request, so request i exists by the time it
    // is answered. After the last allowed draw nothing more is sent.
    for (int i = 0; i < internetServices::UserData::kMaxUidDraws; ++i) backend.answer(static_cast<std::size_t>(i), "\"x\"");
    EXPECT_EQ(backend.sent.size(), static_cast<std::size_t>(internetServices::UserData::kMaxUidDraws));
    EXPECT_EQ(user.uid(), 0);
    user.createUser(); // the next online report tries again
    EXPECT_EQ(backend.sent.size(), static_cast<std::size_t>(internetServices::UserData::kMaxUidDraws) + 1);
}

TEST_F(UserDataTest, CreateUserWithAnIdOnlySynchronises) {
    user.userData["uid"] = 42;
    // With an id present none is drawn, and payInfo is the one section listed as unsent, so it is
    // the one section uploaded.
    user.userData[internetServices::UserData::kUnsentSections] = json::array({"payInfo"});
    user.createUser();
    // The section, with the stamp that each section's send carries.
    EXPECT_EQ(backend.paths("PUT"),
              (std::vector<std::string>{"user_personalStats/42/lastConnectDate", "user_payInfo/42/resources"}));
}

TEST_F(UserDataTest, GoldPurchaseMarksThePayerBeforeTheOffer) {
    user.userData["uid"] = 9;
    setMaxLvl(12);
    user.saveOffer({{"type", "premCoins"}, {"premCoins", 100}, {"price", "0.99 USD"}, {"maxLvl", 12}});
    const auto puts = backend.paths("PUT");
    const auto paying = std::find(puts.begin(), puts.end(), "user_personalStats/9/isPaying");
    // An offer is filed under its time in milliseconds, which is why the clock is advanced before
    // the booster offer below: it gets a key of its own.
    const auto offer = std::find(puts.begin(), puts.end(), "user_payInfo/9/" + std::to_string(kNow));
    ASSERT_NE(paying, puts.end());
    ASSERT_NE(offer, puts.end());
    EXPECT_LT(paying, offer);
    EXPECT_EQ(user.userData["payInfo"]["firstPaidLvl"], 12);
    EXPECT_EQ(user.userData["personalInfo"]["isPaying"], true);
    EXPECT_EQ(storedRecord()["personalInfo"]["isPaying"], true) << "the flag is on disk with the level";

    // A later gold purchase on a higher level: the first paid level stays, the flag is not sent again.
    backend.sent.clear();
    setMaxLvl(20);
    user.saveOffer({{"type", "premCoins"}, {"premCoins", 300}, {"price", "2.99 USD"}, {"maxLvl", 20}});
    EXPECT_EQ(user.userData["payInfo"]["firstPaidLvl"], 12);
    EXPECT_EQ(backend.find("user_personalStats/9/isPaying", "PUT"), -1);

    backend.sent.clear();
    const json storedBefore = storedRecord();
    clock.advance(60);
    user.saveOffer({{"type", "boosters"}, {"booster", 2}});
    EXPECT_EQ(backend.paths("PUT"), (std::vector<std::string>{"user_payInfo/9/" + std::to_string(kNow + 60000)}));
    EXPECT_EQ(storedRecord(), storedBefore) << "an offer record neither stamps nor saves the record";
}

TEST_F(UserDataTest, FreeGoldIsCreditedOnceTheGrantIsDeleted) {
    makeSocialPlayer(31);
    std::vector<int64_t> credited;
    user.setGoldCredit([&](int64_t amount) { credited.push_back(amount); });

    user.getFreeGold();
    user.getFreeGold(); // an overlapping report while the first collection runs
    // The second call finds a collection running and sends nothing; otherwise the same grant could
    // be read and credited twice.
    ASSERT_EQ(backend.sent.size(), 1u);
    EXPECT_EQ(backend.sent[0].path(), "freeGold/31");
    backend.answer(0, "7");
    ASSERT_EQ(backend.sent.size(), 2u);
    EXPECT_EQ(backend.sent[1].path(), "freeGold/31");
    EXPECT_EQ(backend.sent[1].data, "{}");
    // Reading the 7 credits nothing yet. The credit waits for the delete to be answered, so a
    // failed delete leaves the grant for a later try instead of paying it twice.
    EXPECT_TRUE(credited.empty());
    backend.answer(1, "null");
    EXPECT_EQ(credited, (std::vector<int64_t>{7}));

    user.getFreeGold();
    // Indexes go on from the first collection: 2 is the new read and 3 its delete. That this read
    // was sent at all shows the first collection has ended.
    backend.answer(2, "null");
    EXPECT_EQ(backend.sent[3].data, "{}") << "an empty grant is still deleted";
    backend.answer(3, "null");
    EXPECT_EQ(credited.size(), 1u);
}

TEST_F(UserDataTest, FreeGoldWithoutWalletGoesToTheRecordAndAFailedDeleteCreditsNothing) {
    user.userData["uid"] = 5;
    makeSocialPlayer(31);
    // No setGoldCredit here, so the amount goes to payInfo. The record starts with 10 premCoins:
    // after the failed delete it still has 10, after the second try 10 + 25 = 35.
    user.getFreeGold();
    backend.answer(0, "25");
    backend.fail(1);
    EXPECT_EQ(user.userData["payInfo"]["premCoins"], 10);
    user.getFreeGold(); // free to try again
    backend.answer(2, "25");
    backend.answer(3, "null");
    EXPECT_EQ(user.userData["payInfo"]["premCoins"], 35);
    EXPECT_GE(backend.find("user_payInfo/5/resources", "PUT"), 0);
}

TEST_F(UserDataTest, DownloadKeepsLocalSectionsTheBackendLacks) {
    user.userData["uid"] = 5;
    user.userData["personalInfo"]["name"] = "local";
    int afterCalls = 0;
    // Three reads go out together: personal data at index 0, levels at 1, pay data at 2. They are
    // answered in the order 2, 0, 1, and the callback must run once, after the last reply.
    user.synchronizeDataToLocal([&] { ++afterCalls; });
    ASSERT_EQ(backend.sent.size(), 3u);
    backend.answer(2, R"({"premCoins":99,"gameCoins":1,"keys":0,"boosters":[0,0,0,0,0],"firstPaidLvl":3})");
    // null means that the backend has no such section, so the local name stays.
    backend.answer(0, "null");
    EXPECT_EQ(afterCalls, 0);
    backend.answer(1, R"({"maxLvl":4,"lvl_4":{"score":50,"stars":1,"replaysToWin":2}})");
    EXPECT_EQ(afterCalls, 1);
    EXPECT_EQ(user.userData["personalInfo"]["name"], "local");
    EXPECT_EQ(user.userData["payInfo"]["premCoins"], 99);
    // Level 4 is the highest level, and its node is expected to be a fresh one in spite of the
    // score of 50 in the reply.
    EXPECT_EQ(user.userData["lvlInfo"]["lvl_4"], internetServices::freshLevelNode());
    EXPECT_EQ(storedRecord(), user.userData);
}

TEST_F(UserDataTest, AuthTokenNamesThePlayer) {
    user.userData["uid"] = 123;
    makeSocialPlayer(456);
    const auto own = platform::verifyHs256Token(user.madeAuthToken(), databaseKey);
    ASSERT_TRUE(own);
    // iat is in seconds, as web tokens require: 1798000000000 / 1000 = 1798000000.
    EXPECT_EQ((*own.payload)["iat"], kNow / 1000);
    EXPECT_EQ((*own.payload)["v"], "0");
    EXPECT_EQ((*own.payload)["d"], (json{{"uid", "123"}, {"provider", "facebook"}, {"fid", "456"}}));

    // The second argument takes the place of the record's fid: 456 becomes 999, while uid and
    // provider stay.
    const auto other = platform::verifyHs256Token(user.madeAuthToken("", "999"), databaseKey);
    EXPECT_EQ((*other.payload)["d"], (json{{"uid", "123"}, {"provider", "facebook"}, {"fid", "999"}}));
    EXPECT_FALSE(platform::verifyHs256Token(user.madeAuthToken(), fileKey)) << "signed with the database key only";
}

TEST_F(UserDataTest, StoredRecordWithoutTutorialListGetsOne) {
    json old = internetServices::defaultUserData();
    old.erase("tutorialsNotShow");
    old["uid"] = 8;
    // Written through files, past user, so readData has to fill in the missing key; uid 8 shows
    // that the stored record was used and not the defaults.
    ASSERT_TRUE(files.wrightData(old, "configurators/user"));
    user.readData();
    EXPECT_EQ(user.userData["uid"], 8);
    EXPECT_EQ(user.userData["tutorialsNotShow"], json::array());
}

} // namespace
