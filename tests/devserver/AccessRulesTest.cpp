/*
 * Calls checkAccess directly, with no service, socket or stored data behind it. Two small
 * wrappers, one for reads and one for writes, fix the key and the current time, so a test varies
 * just the path and the token. Refusals are told apart by status: 401 when the token is absent or
 * does not count, 403 when it counts but does not own the node. Several tests send the same table
 * through both wrappers, because player nodes follow one rule for reading and writing.
 */
#include "AccessRules.h"
#include "DevServerFixture.h"

#include <gtest/gtest.h>

using devserver::AccessDecision;
using devserver::checkAccess;
using devserver::NodeAccess;
using devserver::NodePath;
using devserver::testing::authToken;
using devserver::testing::databaseKey;
using devserver::testing::tokenTime;

namespace {

// The clock is tokenTime, the moment authToken stamps into its tokens, so those have age zero
// here. If one is refused, its key, form or claims are the cause, not its age.
AccessDecision write(const NodePath& path, const std::optional<std::string>& token) {
    return checkAccess(NodeAccess::Write, path, token, databaseKey, tokenTime);
}
AccessDecision read(const NodePath& path, const std::optional<std::string>& token) {
    return checkAccess(NodeAccess::Read, path, token, databaseKey, tokenTime);
}
// With fid fixed to "0", such a token can own nodes kept by uid but none kept by fid.
std::string tokenIssuedAt(std::int64_t iat, const std::string& uid = "7") {
    return platform::encodeHs256Token({{"iat", iat}, {"v", "0"}, {"d", {{"uid", uid}, {"fid", "0"}}}}, databaseKey);
}

TEST(AccessRules, VersionNodesAreReadableWithoutAToken) {
    EXPECT_TRUE(read({"v"}, std::nullopt).allowed());
    EXPECT_TRUE(read({"configuratorsVersions", "balance"}, std::nullopt).allowed());
    // The counterexample: a player node without a token is 401 rather than 403, as there is no
    // identity to compare with the path.
    EXPECT_EQ(read({"user_lvlInfo", "7"}, std::nullopt).status, 401);
}

TEST(AccessRules, TokensAreGoodForAnHourAndNotBeforeTheyAreIssued) {
    struct Case {
        std::int64_t age; // seconds between issue and now
        int status;
    } cases[] = {
        {0, 200}, {3599, 200}, {3600, 200}, {3601, 401}, {86400, 401}, {-30, 200}, {-3600, 401},
    };
    // The hour includes its last second: age 3600 passes and 3601 does not. A negative age lies in
    // the future: -30 gives an iat of 1798000030 against a clock of 1798000000 and is tolerated,
    // while a whole hour ahead is refused.
    for (const auto& c : cases) {
        const std::string token = tokenIssuedAt(tokenTime - c.age);
        EXPECT_EQ(read({"user_lvlInfo", "7"}, token).status, c.status) << "age " << c.age;
        EXPECT_EQ(write({"user_lvlInfo", "7"}, token).status, c.status) << "age " << c.age;
    }
    // A missing iat, or one that is text, leaves no age to judge. The result is 401 even though
    // the signature is good and the uid matches the path.
    const std::string timeless = platform::encodeHs256Token({{"d", {{"uid", "7"}}}}, databaseKey);
    EXPECT_EQ(read({"user_lvlInfo", "7"}, timeless).status, 401);
    const std::string textTime = platform::encodeHs256Token({{"iat", "now"}, {"d", {{"uid", "7"}}}}, databaseKey);
    EXPECT_EQ(read({"user_lvlInfo", "7"}, textTime).status, 401);
}

TEST(AccessRules, ReadsNeedTheOwnersTokenAndIdZeroIsNobodys) {
    // The uid and the fid differ, so each path shows which of the two claims its node is compared
    // with.
    const std::string player = authToken("7", "555");
    struct Case {
        NodePath path;
        std::string token;
        int status;
    } cases[] = {
        {{"user_lvlInfo", "7"}, player, 200},
        {{"user_payInfo", "7", "resources"}, player, 200},
        {{"freeGold", "555"}, player, 200},
        {{"user_lvlInfo", "8", "maxLvl"}, player, 403}, // another player's record
        {{"user_personalStats", "8"}, player, 403},
        {{"freeGold", "556"}, player, 403},
        {{"somethingElse"}, player, 403},
        // Id 0: a token made before the player had a uid or a social login owns nothing.
        {{"user_lvlInfo", "0"}, authToken("0"), 403},
        {{"user_payInfo", "0", "resources"}, authToken("0"), 403},
        {{"freeGold", "0"}, authToken("7", "0"), 403},
        {{"user_maxLvl_byFid", "0"}, authToken("7", "0"), 403},
        {{"invitationsReward", "0"}, authToken("0", "0"), 403},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.path, c.token).status, c.status) << devserver::joinNodePath(c.path);
        EXPECT_EQ(write(c.path, c.token).status, c.status) << devserver::joinNodePath(c.path);
    }
    // The account merge reads and clears another uid with a token made for that uid.
    EXPECT_TRUE(read({"user_lvlInfo", "8", "maxLvl"}, authToken("8", "555")).allowed());
}

TEST(AccessRules, BadTokensAreUnauthorized) {
    const std::string good = authToken("7");
    // The fifth entry keeps the first and last parts of a good token around a different middle
    // part, so the signature no longer fits. The last one is well formed but signed with another
    // key.
    const std::string cases[] = {
        "",
        "not-a-token",
        "a.b",
        good + "x",
        good.substr(0, good.find('.')) + ".e30=." + good.substr(good.rfind('.') + 1),
        authToken("7", "0", "a-different-database-key-000000000000000"),
    };
    for (const auto& token : cases) {
        EXPECT_EQ(write({"user_lvlInfo", "7"}, token).status, 401) << token;
        EXPECT_EQ(read({"user_lvlInfo", "7"}, token).status, 401) << token;
    }
    EXPECT_EQ(write({"user_lvlInfo", "7"}, std::nullopt).status, 401);
}

TEST(AccessRules, WritesMustNameTheOwnerOfTheNode) {
    const std::string player = authToken("7", "555");
    struct Case {
        NodePath path;
        // The owner is not always the second segment: under user_lvlScore_byFid it follows the
        // level, so a path ending at lvl_3 names nobody and is refused. The version nodes, open to
        // every reader, refuse this player's writes, and an unknown root is refused although its
        // second segment is the player's uid.
        int status;
    } cases[] = {
        {{"user_personalStats", "7"}, 200},
        {{"user_personalStats", "7", "lastConnectDate"}, 200},
        {{"user_lvlInfo", "7", "lvl_3"}, 200},
        {{"user_payInfo", "7", "resources"}, 200},
        {{"user_payInfo", "7", "1798000000123"}, 200},
        {{"user_maxLvl_byFid", "555"}, 200},
        {{"user_lvlScore_byFid", "lvl_3", "555"}, 200},
        {{"freeGold", "555"}, 200},
        {{"syns_byFid", "555"}, 200},
        {{"invitationsReward", "555"}, 200},
        {{"user_personalStats", "8"}, 403},
        {{"user_lvlInfo", "8", "maxLvl"}, 403},
        {{"user_payInfo", "8", "resources"}, 403},
        {{"user_payInfo"}, 403},
        {{"user_maxLvl_byFid", "556"}, 403},
        {{"user_maxLvl_byFid", "7"}, 403}, // a uid is no social id
        {{"user_lvlScore_byFid", "lvl_3", "556"}, 403},
        {{"user_lvlScore_byFid", "lvl_3"}, 403},
        {{"freeGold", "556"}, 403},
        {{"syns_byFid", "556"}, 403},
        {{"invitationsReward", "556"}, 403},
        {{"v"}, 403},
        {{"configuratorsVersions", "balance"}, 403},
        {{"somethingElse", "7"}, 403},
    };
    for (const auto& c : cases) {
        AccessDecision decision = write(c.path, player);
        EXPECT_EQ(decision.status, c.status) << devserver::joinNodePath(c.path) << ": " << decision.reason;
    }
}

TEST(AccessRules, TheGamesOwnCrossPlayerFlowsPass) {
    // Account merge: the old or the linked uid's sections are cleared with a token naming that uid.
    EXPECT_TRUE(write({"user_personalStats", "99"}, authToken("99", "555")).allowed());
    // This node is owned through fid 555, so the uid claim of 99 has no bearing on it.
    EXPECT_TRUE(write({"user_lvlScore_byFid", "lvl_42", "555"}, authToken("99", "555")).allowed());
    // Accepting an invitation writes the inviter's list with the inviter's social id as uid claim.
    EXPECT_TRUE(write({"invitationsReward", "777"}, authToken("777", "555")).allowed());
    // A token without claims proves the key but owns nothing.
    std::string bare = platform::encodeHs256Token({{"iat", tokenTime}}, databaseKey);
    // 403 and not 401: the signature and the time are good, and just the ownership is lacking.
    EXPECT_EQ(read({"user_lvlInfo", "7"}, bare).status, 403);
    EXPECT_EQ(write({"user_lvlInfo", "7"}, bare).status, 403);
    // Claims given as numbers by another client still count.
    std::string numeric =
        platform::encodeHs256Token({{"iat", tokenTime}, {"d", {{"uid", 7}, {"fid", 555}}}}, databaseKey);
    // The number 7 in the claim has to match the path segment "7", which is text.
    EXPECT_TRUE(write({"user_lvlInfo", "7"}, numeric).allowed());
    EXPECT_TRUE(write({"freeGold", "555"}, numeric).allowed());
}

} // namespace
