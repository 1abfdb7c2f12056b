// The online version check of a configurator, against a scripted backend.
#include "RecordsFixtures.h"

#include "records/Configurator.h"
#include "records/DefaultTables.h"
#include "records/GameConfigurators.h"
#include "platform/crypto/WebToken.h"
#include "platform/runtime/Settings.h"

#include <gtest/gtest.h>

using nlohmann::json;
using records::testing::FakeRequests;
using records::testing::fileKey;
using records::testing::FilesFixture;

namespace {

// The backend records requests in the order sent and leaves them open until a test answers or
// fails them by index. A test can therefore look at the state between the version request and the
// download.
class VersionCheck : public ::testing::Test, protected FilesFixture {
protected:
    VersionCheck() {
        settings.databaseUrl = "http://db.test";
        settings.bucketUrl = "http://bucket.test";
        // The backend and the settings are handed over by address, so they are members that live
        // as long as the test.
        files.setRequests(&backend, &settings);
    }

    // Runs the check of `table` and returns whether its continuation ran.
    void check(records::Configurator& table) {
        // The version is read inside the continuation, which records whether the table had already
        // been replaced at that moment. The table is captured by reference and must outlive the
        // answers.
        files.checkDataVersion(table.holder(), table.name(), table.name(), [this, &table] {
            ++afterCalls;
            versionSeenByAfter = table.version();
        });
    }

    platform::Settings settings;
    FakeRequests backend;
    // The built-in version is 2, so an answer of 3 starts a download and an answer of 2 does not.
    records::Configurator balance{"balance", json{{"v", 2}, {"rows", 1}}};
    int afterCalls = 0;
    // No table here has version -1, so this value shows that the continuation has not run.
    double versionSeenByAfter = -1;
};

TEST_F(VersionCheck, AskedWithoutTokenAtTheVersionNode) {
    check(balance);
    ASSERT_EQ(backend.sent.size(), 1u);
    // The address has no query part, so no token is sent along.
    EXPECT_EQ(backend.sent[0].url, "http://db.test/configuratorsVersions/balance.json");
    EXPECT_EQ(backend.sent[0].method, "GET");
}

TEST_F(VersionCheck, NoNewerVersionRunsTheContinuationWithoutDownload) {
    // An absent version, an equal one, a lower one and a string that is no number all leave the
    // table alone.
    for (const char* answer : {"null", "2", "1", "\"two\""}) {
        SCOPED_TRACE(answer);
        backend.sent.clear();
        afterCalls = 0;
        check(balance);
        backend.answer(0, answer);
        EXPECT_EQ(backend.sent.size(), 1u) << "no download";
        EXPECT_EQ(afterCalls, 1);
    }
    // The check alone writes no file; only an accepted download does.
    EXPECT_FALSE(root.exists("configurators/balance"));
}

TEST_F(VersionCheck, NewerVersionIsDownloadedTakenAtOnceAndStoredSigned) {
    check(balance);
    backend.answer(0, "3");
    ASSERT_EQ(backend.sent.size(), 2u);
    // The slash in the object's name is escaped as %2F, so the whole name stays one path segment.
    EXPECT_EQ(backend.sent[1].url, "http://bucket.test/o/configurators%2Fbalance?alt=media");
    // The version answer alone must not run the continuation, which would still see the old table.
    EXPECT_EQ(afterCalls, 0);

    backend.answer(1, R"({"v":3,"rows":9})");
    EXPECT_EQ(afterCalls, 1);
    EXPECT_EQ(versionSeenByAfter, 3) << "the holder has the new table before the continuation runs";
    EXPECT_EQ(balance.data(), (json{{"v", 3}, {"rows", 9}}));
    const auto stored = platform::verifyHs256Token(text("configurators/balance"), fileKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored.payload, balance.data());
}

TEST_F(VersionCheck, DownloadThatIsNoConfiguratorIsRefused) {
    // In order: no JSON, an array, a table without a version, one with a quoted version, and null.
    for (const char* download : {"garbage", "[1,2]", R"({"rows":9})", R"({"v":"3"})", "null"}) {
        SCOPED_TRACE(download);
        backend.sent.clear();
        afterCalls = 0;
        check(balance);
        backend.answer(0, "3");
        backend.answer(1, download);
        EXPECT_EQ(balance.data(), balance.builtIn()) << "the table in force stays";
        EXPECT_EQ(afterCalls, 1) << "start-up goes on with the current table";
    }
    EXPECT_FALSE(root.exists("configurators/balance"));
}

TEST_F(VersionCheck, ABrokenBalanceOrDailyTableIsRefusedByNameAndTheTableInForceKept) {
    // Each table below starts from the built-in one, gets version 4 so that it passes the version
    // check, and then breaks a single rule.
    records::GameConfigurators tables("http://bucket.test");
    json shortDaily = records::defaultDailyBonusData();
    shortDaily["v"] = 4;
    // The built-in table has 22 days, so this leaves 21.
    shortDaily["data"].erase(shortDaily["data"].begin());
    json badCode = records::defaultDailyBonusData();
    badCode["v"] = 4;
    badCode["data"][3] = "boost";
    json nothingReachable = records::defaultBalanceData();
    nothingReachable["v"] = 4;
    nothingReachable["lottery_chances"][0] = 0.9; // the chances add up to more than 1
    json shortPrices = records::defaultBalanceData();
    shortPrices["v"] = 4;
    // Two prices stand where the built-in table has five.
    shortPrices["game_booster"] = {799, 599};
    json noAdQuota = records::defaultBalanceData();
    noAdQuota["v"] = 4;
    noAdQuota["ads"].erase("lose");
    struct Case {
        records::Configurator* table;
        json download;
    };
    for (const auto& [table, download] : std::vector<Case>{{&tables.daily, shortDaily},
                                                           {&tables.daily, badCode},
                                                           {&tables.balance, nothingReachable},
                                                           {&tables.balance, shortPrices},
                                                           {&tables.balance, noAdQuota}}) {
        SCOPED_TRACE(download.dump().substr(0, 80));
        backend.sent.clear();
        // Clearing the lines lets each round require exactly one log line, the refusal that names
        // its table.
        lines.clear();
        check(*table);
        backend.answer(0, "4");
        backend.answer(1, download.dump());
        EXPECT_EQ(table->data(), table->builtIn());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("configurator " + table->name() + " refused"), std::string::npos) << lines[0];
    }
    // The unbroken table passes along the same path, so the refusals above come from the content
    // and not from the setup.
    json good = records::defaultBalanceData();
    good["v"] = 5;
    check(tables.balance);
    // The requests are not cleared after the loop, whose last round left indexes 0 and 1. The new
    // version request is therefore index 2, and its answer sends the download as index 3, so the
    // size is read again for each call.
    backend.answer(backend.sent.size() - 1, "5");
    backend.answer(backend.sent.size() - 1, good.dump());
    EXPECT_EQ(tables.balance.version(), 5);
}

TEST_F(VersionCheck, FailedRequestsCallNothingFurther) {
    check(balance);
    backend.fail(0);
    check(balance);
    // Request 1 is the second version check. Its answer of 5 sends the download as request 2,
    // which then fails, so both stages of failure are covered.
    backend.answer(1, "5");
    backend.fail(2);
    EXPECT_EQ(afterCalls, 0);
    EXPECT_EQ(balance.data(), balance.builtIn());
}

// With a failure callback a refused table counts as a failure and the continuation does not run.
// Without one, as in the tests above, the same refusal still runs the continuation.
TEST_F(VersionCheck, ACallerThatRetriesHearsOfEveryFailureAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<std::string> answers; // "!" fails the request
        bool fails;
    };
    const Case cases[] = {{"version unanswered", {"!"}, true},
                          {"version unreadable", {"<html>"}, true},
                          {"table unanswered", {"5", "!"}, true},
                          {"table refused", {"5", R"({"rows":9})"}, true},
                          {"absent version", {"null"}, false},
                          {"same version", {"2"}, false},
                          {"newer table", {"5", R"({"v":5,"rows":2})"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new table at version 2, so an accepted download cannot change the
        // comparison in another case.
        records::Configurator table{"balance", json{{"v", 2}, {"rows", 1}}};
        backend.sent.clear();
        int afters = 0, errors = 0;
        files.checkDataVersion(table.holder(), table.name(), table.name(), [&] { ++afters; }, [&] { ++errors; });
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            // Each answer must have its request waiting and no other: the second answer needs the
            // download that the first one caused.
            ASSERT_EQ(backend.sent.size(), i + 1);
            if (c.answers[i] == "!")
                backend.fail(i);
            else
                backend.answer(i, c.answers[i]);
        }
        // Exactly one of the two callbacks runs, and it runs once.
        EXPECT_EQ(errors, c.fails ? 1 : 0);
        EXPECT_EQ(afters, c.fails ? 0 : 1);
    }
}

TEST_F(VersionCheck, NewerLanguageTablePicksTheTextsAgain) {
    records::GameConfigurators tables(settings.bucketUrl);
    tables.readData(files, "en");
    // No continuation is passed, so the new text checked below must arrive through the holder
    // itself, without a second readData.
    files.checkDataVersion(tables.languageHolder(), "language", "language");
    backend.answer(0, "1");
    backend.answer(1, R"({"v":1,"en":{"PLAY":"GO!"}})");
    EXPECT_EQ(tables.language.L()["PLAY"], "GO!");
    EXPECT_EQ(tables.language.version(), 1);
}

TEST(GameConfiguratorsFirstStart, WritesTheFourTablesAndReadsThemBack) {
    FilesFixture fixture;
    records::GameConfigurators tables("http://bucket.test");
    tables.readData(fixture.files, "ru");
    for (const char* name : {"locations", "balance", "daily", "language"}) {
        EXPECT_TRUE(platform::verifyHs256Token(fixture.text(std::string("configurators/") + name), fileKey)) << name;
    }
    EXPECT_EQ(tables.locations.version(), 2);
    // The bucket address given to the constructor becomes the start of each download link checked
    // here, with the slash of the object's name escaped.
    EXPECT_EQ(tables.locations.data()["data"][0]["linc"], "http://bucket.test/o/locations%2Flocation_0.zip?alt=media");
    EXPECT_EQ(tables.locations.data()["data"][0]["levelsCoordinates"].size(), 50u);
    EXPECT_EQ(tables.daily.data()["data"].size(), 22u);
    EXPECT_EQ(tables.daily.data()["data"][21], "prem_21");
    EXPECT_EQ(tables.balance.data()["game_booster"], (json{799, 599, 299, 899, 399}));
    EXPECT_EQ(tables.language.language(), "ru");

    // A stored newer table wins at the next start; the built-in one stays for comparison.
    json newer = tables.balance.data();
    newer["v"] = 4;
    ASSERT_TRUE(fixture.files.wrightData(newer, "configurators/balance"));
    // A second set of tables over the same files stands for the next start. Its balance comes from
    // the file, because 4 is above the built-in version, while its locations have equal versions
    // on both sides.
    records::GameConfigurators again("http://bucket.test");
    again.readData(fixture.files, "ru");
    EXPECT_EQ(again.balance.version(), 4);
    EXPECT_EQ(again.locations.data(), tables.locations.data());
}

TEST(DefaultTables, LotteryChancesAddUpToOneAndRowsMatch) {
    const json balance = records::defaultBalanceData();
    double sum = 0;
    for (const auto& chance : balance["lottery_chances"]) sum += chance.get<double>();
    // Decimal fractions are not exact in binary, so the sum is compared with a tolerance.
    EXPECT_NEAR(sum, 1.0, 1e-9);
    // Each chance needs a name in the same row, so the two lists must be equally long.
    EXPECT_EQ(balance["lottery_chances"].size(), balance["lottery_names"].size());
}

} // namespace
