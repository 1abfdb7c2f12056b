// The plain rules of the player record: level results, upload decisions and ranges, downloaded
// sections, free gold and the token identity.
#include "internetServices/RecordRules.h"

#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

using nlohmann::json;
using namespace internetServices;

namespace {

// Checks the rules of the player record as plain functions over JSON and text, with no server or
// file behind them. The functions that change a record do so in place, so the tests hand them a
// copy and compare it with the expected JSON. The helper below builds the level node that the win,
// lose and repair tests share. defaultUserData gives the starting record for the identity and
// repair tests, and completeRecord both mends a record and returns the names of the members it
// replaced.
json level(int64_t score, int64_t stars, int64_t replays) {
    return {{"score", score}, {"stars", stars}, {"replaysToWin", replays}};
}

TEST(LevelWin, CasesOfAWin) {
    // Both before and after hold the full lvlInfo section, so a change to a member that should
    // stay alone fails the case too.
    struct Case {
        const char* what;
        json before;
        int64_t lvl, score, stars;
        json after;
        bool opened;
        int saves;
    };
    // In the first case level 5 equals maxLvl 5, so maxLvl becomes 6 and an empty lvl_6 appears.
    // The try count rises on a level without a score (2 to 3, or a missing node to 1) and stays at
    // 1 on levels already won. A first win is one save, but beating both 800 points and 1 star on
    // a won level is two.
    const Case cases[] = {
        {"first win of the highest level opens the next",
         {{"maxLvl", 5}, {"lvl_5", level(0, 0, 2)}}, 5, 900, 2,
         {{"maxLvl", 6}, {"lvl_5", level(900, 2, 3)}, {"lvl_6", level(0, 0, 0)}}, true, 1},
        {"lower score, equal stars: nothing",
         {{"maxLvl", 6}, {"lvl_3", level(800, 2, 1)}}, 3, 500, 2,
         {{"maxLvl", 6}, {"lvl_3", level(800, 2, 1)}}, false, 0},
        {"higher score and more stars: saved twice",
         {{"maxLvl", 6}, {"lvl_3", level(800, 1, 1)}}, 3, 1500, 3,
         {{"maxLvl", 6}, {"lvl_3", level(1500, 3, 1)}}, false, 2},
        {"lower score, more stars: stars only, the best score stays",
         {{"maxLvl", 6}, {"lvl_3", level(800, 1, 1)}}, 3, 700, 2,
         {{"maxLvl", 6}, {"lvl_3", level(800, 2, 1)}}, false, 1},
        {"higher score, same stars",
         {{"maxLvl", 6}, {"lvl_3", level(800, 2, 1)}}, 3, 801, 2,
         {{"maxLvl", 6}, {"lvl_3", level(801, 2, 1)}}, false, 1},
        {"a level with no node yet counts as unplayed",
         {{"maxLvl", 6}}, 4, 100, 1,
         {{"maxLvl", 6}, {"lvl_4", level(100, 1, 1)}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json lvlInfo = c.before;
        const LevelWinChanges changes = applyLevelWin(lvlInfo, c.lvl, c.score, c.stars);
        EXPECT_EQ(lvlInfo, c.after);
        EXPECT_EQ(changes.openedNextLevel, c.opened);
        EXPECT_EQ(changes.levelSaves, c.saves);
    }
}

TEST(LevelLose, CountsATry) {
    // A loss adds one to the tries, so 4 becomes 5.
    json lvlInfo = {{"maxLvl", 2}, {"lvl_2", level(0, 0, 4)}};
    applyLevelLose(lvlInfo, 2);
    EXPECT_EQ(lvlInfo["lvl_2"]["replaysToWin"], 5);
}

TEST(Upload, ScoreRanges) {
    // The highest level itself is left out: 150 gives 149 down to 51, which is 99 levels. From 100
    // the same count ends exactly at level 1, and from 1 there is nothing below to send.
    const auto from150 = uploadScoreLevels(150);
    // Stops the test on a wrong size, because front and back on an empty vector are undefined.
    ASSERT_EQ(from150.size(), 99u);
    EXPECT_EQ(from150.front(), 149);
    EXPECT_EQ(from150.back(), 51);
    EXPECT_EQ(uploadScoreLevels(3), (std::vector<int64_t>{2, 1}));
    EXPECT_TRUE(uploadScoreLevels(1).empty());
    EXPECT_EQ(uploadScoreLevels(100).back(), 1);
}

TEST(DownloadedSection, NullAndNonObjectsKeepTheLocalSection) {
    EXPECT_FALSE(acceptedSection("null", false));
    EXPECT_FALSE(acceptedSection("7", false));
    EXPECT_FALSE(acceptedSection("garbage", false));
    // The second argument asks for the lvlInfo rule: maxLvl must be present, and 0 is refused.
    EXPECT_FALSE(acceptedSection(R"({"lvl_1":{}})", true)) << "lvlInfo without maxLvl";
    EXPECT_FALSE(acceptedSection(R"({"maxLvl":0})", true));
    EXPECT_EQ(*acceptedSection(R"({"maxLvl":3})", true), (json{{"maxLvl", 3}}));
    EXPECT_EQ(*acceptedSection(R"({"name":"x"})", false), (json{{"name", "x"}}));
}

TEST(FreeGold, OnlyPositiveWholeNumbers) {
    EXPECT_EQ(freeGoldAmount("7"), 7);
    EXPECT_EQ(freeGoldAmount("\"7\""), 7);
    // The refusals cover wrong types, zero, negatives, fractions, trailing letters, a number too
    // large for 64 bits and one just above a thousand million.
    for (const char* refused : {"null", "0", "-5", "2.5", "\"7x\"", "\"\"", "{}", "[7]", "garbage", "true",
                                "99999999999999999999", "1000000001"}) {
        EXPECT_FALSE(freeGoldAmount(refused)) << refused;
    }
}

TEST(Uid, DrawnFromOneToTheLargest32BitNumber) {
    platform::Random random(42);
    for (int i = 0; i < 10000; ++i) {
        const int64_t uid = drawUid(random);
        // Zero must not be drawn, since it is the uid of a new record.
        ASSERT_GE(uid, 1);
        ASSERT_LE(uid, 4294967295LL);
    }
}

TEST(TokenIdentity, ArgumentsReplaceUidAndFid) {
    json record = defaultUserData();
    // Both ids are larger than a signed 32-bit number can hold, so a narrower conversion on the
    // way to text would show here.
    record["uid"] = 4000000000LL;
    record["provider"] = "facebook";
    record["personalInfo"]["facebook"] = 1234567890123LL;
    // An empty argument means that the record's own value is used; the ids come out as text.
    EXPECT_EQ(tokenIdentity(record, "", ""),
              (json{{"uid", "4000000000"}, {"provider", "facebook"}, {"fid", "1234567890123"}}));
    // Another player's social id: the record's own uid and provider stay.
    EXPECT_EQ(tokenIdentity(record, "", "555"), (json{{"uid", "4000000000"}, {"provider", "facebook"}, {"fid", "555"}}));
    EXPECT_EQ(tokenIdentity(record, "9", ""), (json{{"uid", "9"}, {"provider", "facebook"}, {"fid", "1234567890123"}}));
    EXPECT_EQ(tokenIdentity(defaultUserData(), "", ""), (json{{"uid", "0"}, {"provider", "anonymous"}, {"fid", "0"}}));
}

TEST(RecordDefaults, NewPlayer) {
    const json record = defaultUserData();
    EXPECT_EQ(record["uid"], 0);
    EXPECT_EQ(record["lvlInfo"], (json{{"maxLvl", 1}, {"lvl_1", level(0, 0, 0)}}));
    EXPECT_EQ(record["payInfo"],
              (json{{"firstPaidLvl", 0}, {"premCoins", 10}, {"gameCoins", 1000}, {"keys", 5}, {"boosters", {3, 3, 3, 3, 3}}}));
    EXPECT_EQ(record["energyUnlimit"], false);
    json old = record;
    old.erase("tutorialsNotShow");
    // A missing member is filled in with its default.
    completeRecord(old);
    EXPECT_EQ(old["tutorialsNotShow"], json::array());
    // A record from before the social link flag loads with no link check pending.
    json unflagged = record;
    unflagged.erase("socialLinkPending");
    // Filling in a missing member is not reported; the returned list names members whose value had
    // to be replaced.
    EXPECT_TRUE(completeRecord(unflagged).empty());
    EXPECT_EQ(unflagged["socialLinkPending"], false);
}

// A damaged member costs only itself: it takes its default, what is readable stays.
TEST(RecordDefaults, WronglyTypedOrOutOfRangeMembersTakeTheirDefaultsOneByOne) {
    // A patch with "replace" needs its path to exist, so the good record must hold each path
    // damaged here. The replaced name is written with dots and the path as a JSON pointer.
    struct Case {
        const char* damage; // a JSON patch of the good record
        const char* replaced;
        const char* path; // where the default is back
    } cases[] = {
        {R"([{"op":"replace","path":"/payInfo","value":5}])", "payInfo", "/payInfo/gameCoins"},
        {R"([{"op":"replace","path":"/lvlInfo","value":"x"}])", "lvlInfo", "/lvlInfo/maxLvl"},
        {R"([{"op":"replace","path":"/personalInfo","value":[1]}])", "personalInfo", "/personalInfo/facebook"},
        {R"([{"op":"replace","path":"/payInfo/premCoins","value":"100"}])", "payInfo.premCoins", "/payInfo/premCoins"},
        {R"([{"op":"replace","path":"/payInfo/gameCoins","value":3000000000}])", "payInfo.gameCoins", "/payInfo/gameCoins"},
        {R"([{"op":"replace","path":"/payInfo/keys","value":-4}])", "payInfo.keys", "/payInfo/keys"},
        {R"([{"op":"replace","path":"/payInfo/boosters","value":[1,2]}])", "payInfo.boosters", "/payInfo/boosters"},
        {R"([{"op":"replace","path":"/lvlInfo/maxLvl","value":9223372036854775807}])", "lvlInfo.maxLvl", "/lvlInfo/maxLvl"},
        {R"([{"op":"replace","path":"/lvlInfo/maxLvl","value":0}])", "lvlInfo.maxLvl", "/lvlInfo/maxLvl"},
        {R"([{"op":"replace","path":"/lvlInfo/lvl_2","value":7}])", "lvlInfo.lvl_2", "/lvlInfo/lvl_2/score"},
        {R"([{"op":"replace","path":"/lvlInfo/lvl_2/score","value":1e300}])", "lvlInfo.lvl_2.score", "/lvlInfo/lvl_2/score"},
        {R"([{"op":"replace","path":"/lvlInfo/lvl_2/stars","value":9}])", "lvlInfo.lvl_2.stars", "/lvlInfo/lvl_2/stars"},
        {R"([{"op":"replace","path":"/uid","value":"12"}])", "uid", "/uid"},
        {R"([{"op":"replace","path":"/energyRegeneration","value":{}}])", "energyRegeneration", "/energyRegeneration"},
        {R"([{"op":"replace","path":"/energyUnlimit","value":"soon"}])", "energyUnlimit", "/energyUnlimit"},
        {R"([{"op":"replace","path":"/music","value":1}])", "music", "/music"},
    };
    json good = defaultUserData();
    good["uid"] = 77;
    // Level 2 needs a real node, because several patches reach into its score and stars.
    good["lvlInfo"] = {{"maxLvl", 3}, {"lvl_1", level(100, 2, 1)}, {"lvl_2", level(50, 1, 2)}, {"lvl_3", level(0, 0, 0)}};
    good["payInfo"]["gameCoins"] = 2500;
    json clean = good;
    // The undamaged record must pass unchanged and unreported, so that a report in the loop can
    // only come from the damage.
    EXPECT_TRUE(completeRecord(clean).empty());
    EXPECT_EQ(clean, good);
    const json model = defaultUserData();
    for (const auto& c : cases) {
        json record = good.patch(json::parse(c.damage));
        const auto replaced = completeRecord(record);
        // Exactly one name is expected: damage inside payInfo reports payInfo.keys, for example,
        // and not the section as well.
        EXPECT_EQ(replaced, std::vector<std::string>{c.replaced}) << c.damage;
        const json::json_pointer at(c.path);
        // at throws when the path is missing, so this also shows that a section replaced by 5 or
        // "x" is an object again.
        EXPECT_FALSE(record.at(at).is_null()) << c.damage;
        // Everything else is as it was.
        EXPECT_EQ(record["payInfo"]["boosters"].size(), 5u) << c.damage;
        // rfind with position 0 tests for a prefix. The damaged section is left out of the
        // comparison, as it now differs from the good record.
        if (std::string(c.replaced).rfind("uid", 0) != 0) {
            EXPECT_EQ(record["uid"], 77) << c.damage;
        }
        if (std::string(c.replaced).rfind("lvlInfo", 0) != 0) {
            EXPECT_EQ(record["lvlInfo"], good["lvlInfo"]) << c.damage;
        }
        if (std::string(c.replaced).rfind("payInfo", 0) != 0) {
            EXPECT_EQ(record["payInfo"], good["payInfo"]) << c.damage;
        }
    }
    // Numbers beyond 64 bits count as nothing rather than overflowing.
    EXPECT_EQ(wholeNumber(json{{"n", 1e300}}, "n"), 0);
    // This is the largest unsigned 64-bit number, which no longer fits a signed one.
    EXPECT_EQ(wholeNumber(json{{"n", 18446744073709551615ull}}, "n"), 0);
    // A fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(wholeNumber(json{{"n", 2.9}}, "n"), 2);
}

} // namespace
