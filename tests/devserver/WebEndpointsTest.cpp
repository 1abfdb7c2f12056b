/*
 * Checks the two endpoints that tell a player how friends are doing: their progress and their
 * scores on one level. The fixture fills a Database directly, then the tests pass raw JSON bodies
 * to WebEndpoints and read the status and list it answers. A request has to get past its form,
 * then its token, before friends are looked up, and the cases for refusals rely on that order.
 */
#include "DevServerFixture.h"
#include "WebEndpoints.h"

#include <gtest/gtest.h>

using devserver::Database;
using devserver::WebEndpoints;
using devserver::testing::TemporaryFolder;
using nlohmann::json;

namespace {

// Player 100 with friends 200, 300 and 400; 500 is a stranger.
class WebEndpointsTest : public ::testing::Test {
protected:
    WebEndpointsTest() : database(folder.path()), web(database) {
        // Friend ids are stored as numbers and as a string, and all must match the string keys
        // used in the other tables.
        database.put({"devSocial", "100"}, json{{"name", "Me"}, {"friends", {200, "300", 400}}});
        database.put({"devSocialTokens", "t"}, "100");
        // Player 999 has a token but no record, to tell "no friends" apart from "not allowed".
        database.put({"devSocialTokens", "t999"}, "999");
        database.put({"devSocialTokens", "t200"}, "200");
        database.put({"devSocial", "200"}, json{{"name", "Ann"}, {"img", "http://photos/ann.jpg"}});
        // Friend 300 has no devSocial entry: the name and picture are reached through 33, the key
        // of the stats record below.
        database.put({"syns_byFid", "300"}, 33);
        database.put({"user_personalStats", "33"}, json{{"name", "Bo"}, {"img", "http://photos/bo.jpg"}});
        database.put({"user_maxLvl_byFid", "200"}, 57);
        database.put({"user_maxLvl_byFid", "300"}, 53);
        database.put({"user_maxLvl_byFid", "400"}, 120);
        database.put({"user_maxLvl_byFid", "500"}, 60);
        database.put({"user_lvlScore_byFid", "lvl_5", "200"}, 4000);
        database.put({"user_lvlScore_byFid", "lvl_5", "300"}, 2500);
        // The stranger holds the highest score, so a ranking that forgot to filter by friends
        // would put 500 first.
        database.put({"user_lvlScore_byFid", "lvl_5", "500"}, 9999);
        database.put({"user_lvlScore_byFid", "lvl_5", "100"}, 2500);
    }

    TemporaryFolder folder;
    Database database;
    WebEndpoints web;
};

TEST_F(WebEndpointsTest, FriendsProgressListsFriendsWithinTheLevelRange) {
    // Levels 57 and 53 lie within 51 to 100. Friend 400 at 120 is out of range, and 500 at 60 is
    // in range but no friend. Without bounds, the second call returns all three friends.
    auto answer = web.friendsProgress(R"({"id":100,"token":"t","minLvl":51,"maxLvl":100})");
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(json::parse(answer.body), (json::array({{{"lvl", 57}, {"img", "http://photos/ann.jpg"}, {"fid", "200"}},
                                                       {{"lvl", 53}, {"img", "http://photos/bo.jpg"}, {"fid", "300"}}})));
    auto everyone = json::parse(web.friendsProgress(R"({"id":"100","token":"t"})").body);
    EXPECT_EQ(everyone.size(), 3u);
    EXPECT_EQ(web.friendsProgress(R"({"id":999,"token":"t999"})").body, "[]");
}

TEST_F(WebEndpointsTest, FriendsScoresRankThePlayerAmongFriends) {
    auto answer = web.friendsScores(R"({"id":100,"token":"t","lvl":5,"score":3000})");
    ASSERT_EQ(answer.status, 200);
    json list = json::parse(answer.body);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["fid"], "200");
    EXPECT_EQ(list[0]["score"], 4000);
    EXPECT_EQ(list[0]["place"], 1);
    EXPECT_EQ(list[1]["fid"], "100"); // the better of the sent 3000 and the stored 2500
    EXPECT_EQ(list[1]["score"], 3000);
    EXPECT_EQ(list[2]["fid"], "300");
    EXPECT_EQ(list[2]["img"], "http://photos/bo.jpg");
    EXPECT_EQ(list[2]["place"], 3);

    // Equal scores share a place; the stored score stands when the sent one is lower.
    list = json::parse(web.friendsScores(R"({"id":100,"token":"t","lvl":5,"score":0})").body);
    EXPECT_EQ(list[1]["score"], 2500);
    EXPECT_EQ(list[1]["place"], 2);
    EXPECT_EQ(list[2]["place"], 2);

    // No friend has played: only the player comes back, and the game shows its bots.
    EXPECT_EQ(json::parse(web.friendsScores(R"({"id":100,"token":"t","lvl":6,"score":10})").body).size(), 1u);
}

TEST_F(WebEndpointsTest, OnlyTheTokenIssuedForThePlayerGetsTheirFriends) {
    // The first body also lacks lvl, and friendsScores still answers 401, so the token is checked
    // before the level. The last body pairs a valid token with another player's id.
    const char* bodies[] = {R"({"id":100})", R"({"id":100,"token":"t200","lvl":5})",
                            R"({"id":100,"token":"nobody","lvl":5})", R"({"id":100,"token":"../t","lvl":5})",
                            R"({"id":100,"token":7,"lvl":5})", R"({"id":200,"token":"t","lvl":5})"};
    for (const char* body : bodies) {
        EXPECT_EQ(web.friendsProgress(body).status, 401) << body;
        EXPECT_EQ(web.friendsScores(body).status, 401) << body;
    }
}

TEST_F(WebEndpointsTest, MalformedRequestsAreRefused) {
    // Several of these have no token either, yet the answer is 400: the id must be a whole number
    // before the token is considered.
    const char* bodies[] = {"", "not json", "[]", R"({"token":"t"})", R"({"id":"1; drop","lvl":5})",
                            R"({"id":1.5,"lvl":5})"};
    for (const char* body : bodies) {
        EXPECT_EQ(web.friendsProgress(body).status, 400) << body;
        EXPECT_EQ(web.friendsScores(body).status, 400) << body;
    }
    // Past the token check, a level is required, must be above 0 and must be a JSON number, not
    // the string "5".
    EXPECT_EQ(web.friendsScores(R"({"id":100,"token":"t"})").status, 400);
    EXPECT_EQ(web.friendsScores(R"({"id":100,"token":"t","lvl":0})").status, 400);
    EXPECT_EQ(web.friendsScores(R"({"id":100,"token":"t","lvl":"5"})").status, 400);
}

} // namespace
