/*
 * Drives a check of incoming friend requests against a fake channel on which the test answers or
 * fails each HTTP request by its address. A check reads the request list, then the senders'
 * photos, then the player's own reward node and the friends named there, and reports one result at
 * the end. Rows gather in requestsArr, while duplicates, handled requests and paid invitations
 * lead to DELETE calls. The order of the answers in a test is therefore part of what it checks.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FakeChannel.h"
#include "internetServices/social/RequestCheck.h"

namespace internetServices::social {
namespace {

using social_test::FakeChannel;
using social_test::SentRequest;

// The same number is written into kOwnRewards, so the two must be changed together.
constexpr int64_t kOwnId = 500;
const std::string kRequests = "G/v2.8/me/apprequests?fields=data,from";
const std::string kOwnRewards = "D/invitationsReward/500?uid=&fid=";

std::string photoUrl(const std::string& id) { return "G/v2.8/" + id + "?fields=picture"; }
std::string rewardFriendUrl(const std::string& id) { return "G/v2.8/" + id + "?fields=picture,name"; }
std::string deleteUrl(const std::string& id) { return "G/v2.8/" + id; }

// The arguments are pasted into the JSON without escaping, so a quote or backslash in one would
// break the answer. An id such as "101_5" is the request's, while `from` is the sender's id.
std::string request(const std::string& id, const std::string& kind, const std::string& from,
                    const std::string& name = "Ann") {
    return R"({"id":")" + id + R"(","data":")" + kind + R"(","from":{"id":")" + from + R"(","name":")" + name +
           R"("}})";
}
std::string answerOf(const std::vector<std::string>& requests) {
    std::string list;
    for (const auto& r : requests) list += (list.empty() ? "" : ",") + r;
    return R"({"data":[)" + list + "]}";
}
std::string picture(const std::string& url) { return R"({"picture":{"data":{"url":")" + url + R"("}}})"; }

struct CheckFixture : ::testing::Test {
    FakeChannel channel;
    // Built after the channel, which is declared above it, because members are initialised in
    // declaration order. The lambdas give addresses short prefixes, "G" for the graph and "D/" for
    // the database, so that tests can match whole addresses.
    RequestCheck check{{channel, [](const std::string& path) { return "G" + path; },
                        [](const std::string& node, const std::string& uid, const std::string& fid) {
                            return "D/" + node + "?uid=" + uid + "&fid=" + fid;
                        },
                        [] { return kOwnId; }}};
    // Results pile up here, so a check that finished twice, or an older one that finished too,
    // would show as an extra entry.
    std::vector<RequestCheck::Result> results;

    void start() {
        check.start([this](RequestCheck::Result result) { results.push_back(result); });
    }
    // Puts each row on one line as type, id, friend, name and photo. An empty id is left out
    // together with its colon, so a reward reads "invite_reward:33:Cy:" and its photo, and one
    // with neither name nor photo reads "invite_reward:44::".
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (const auto& row : check.requestsArr)
            out.push_back(row.type + ":" + (row.id.empty() ? "" : row.id + ":") + row.friendId + ":" + row.name + ":" +
                          row.img);
        return out;
    }
};

TEST_F(CheckFixture, ListsOneRowPerSenderAndKindWithPhotosThenTheInvitationRewards) {
    start();
    // 103_5 repeats the sender and kind of 101_5, so it gives no row. 102_5 comes from the same
    // sender but is of another kind, so it keeps its own row and its own photo request.
    channel.answer(kRequests, answerOf({request("101_5", "energy", "11", "Ann"), request("102_5", "help", "11", "Ann"),
                                        request("103_5", "energy", "11", "Ann"), request("104_5", "energy", "22", "Bo")}));
    // The second energy gift of the same friend is a duplicate, deleted at once.
    EXPECT_EQ(channel.count("DELETE " + deleteUrl("103_5")), 1);
    EXPECT_FALSE(channel.has(kOwnRewards)) << "the rewards wait for the photos";
    // Answered out of order on purpose: each photo must reach its own row and not simply the next
    // one waiting.
    channel.answer(photoUrl("22"), picture("http://p/bo.jpg"));
    channel.fail(photoUrl("11")); // the photo GET of r1
    // The same address is asked for twice, once for each of friend 11's rows. The failed request
    // leaves the row of 101_5 without a photo, and this answer fills the row of 102_5.
    channel.answer(photoUrl("11"), picture("http://p/ann.jpg"));
    ASSERT_TRUE(channel.has(kOwnRewards));
    // Ids may be numbers or strings, and the repeated 33 gives a single row.
    channel.answer(kOwnRewards, "[33, 33, \"44\"]");
    EXPECT_TRUE(results.empty());
    channel.answer(rewardFriendUrl("33"), R"({"name":"Cy","picture":{"data":{"url":"http://p/cy.jpg"}}})");
    // An unreadable answer still counts as an answer: the row stays with an empty name and photo,
    // and the check can finish.
    channel.answer(rewardFriendUrl("44"), "not json");
    ASSERT_EQ(results, std::vector{RequestCheck::Result::Done});
    EXPECT_FALSE(check.running());
    EXPECT_EQ(rows(), (std::vector<std::string>{"energy:101_5:11:Ann:", "help:102_5:11:Ann:http://p/ann.jpg",
                                                "energy:104_5:22:Bo:http://p/bo.jpg", "invite_reward:33:Cy:http://p/cy.jpg",
                                                "invite_reward:44::"}));
}

TEST_F(CheckFixture, AnEmptyAnswerStillReadsTheRewardsAndAFailedReadOfTheRequestsFails) {
    start();
    channel.answer(kRequests, R"({"data":[]})");
    channel.answer(kOwnRewards, "null");
    EXPECT_EQ(results, std::vector{RequestCheck::Result::Done});
    EXPECT_TRUE(check.requestsArr.empty());

    // An empty `data` list is a good answer, but text that does not parse, a top level that is no
    // object, or a `data` that is no array ends the check as Failed.
    for (const char* broken : {"", "[]", R"({"data":{}})", "<html>"}) {
        results.clear();
        start();
        channel.answer(kRequests, broken);
        EXPECT_EQ(results, std::vector{RequestCheck::Result::Failed}) << broken;
    }
    results.clear();
    start();
    channel.fail(kRequests);
    EXPECT_EQ(results, std::vector{RequestCheck::Result::Failed});
}

TEST_F(CheckFixture, AnOverlappingOlderCheckChangesNothing) {
    start();
    start(); // a second check before the first one's answers came
    const std::string answer = answerOf({request("101_5", "energy", "11"), request("102_5", "energy", "22")});
    channel.answer(kRequests, answer); // the older check's answer
    EXPECT_TRUE(check.requestsArr.empty());
    channel.answer(kRequests, answer);
    ASSERT_EQ(check.requestsArr.size(), 2u);
    // Neither check took the other's live request for a duplicate.
    EXPECT_EQ(channel.count("DELETE " + deleteUrl("101_5")) + channel.count("DELETE " + deleteUrl("102_5")), 0);
    channel.answer(photoUrl("11"), picture("a"));
    channel.answer(photoUrl("22"), picture("b"));
    channel.answer(kOwnRewards, "null");
    EXPECT_EQ(results, std::vector{RequestCheck::Result::Done}) << "only the newer check finishes";
    EXPECT_EQ(check.requestsArr.size(), 2u);
}

TEST_F(CheckFixture, TheSameRequestGivenTwiceIsOneRowAndIsNotDeleted) {
    start();
    // Two entries with the same request id are one request. Deleting the second as a duplicate
    // would remove the very request that the row stands for.
    channel.answer(kRequests, answerOf({request("101_5", "help", "11"), request("101_5", "help", "11")}));
    EXPECT_EQ(check.requestsArr.size(), 1u);
    EXPECT_EQ(channel.count("DELETE " + deleteUrl("101_5")), 0);
}

TEST_F(CheckFixture, HandledRequestsAreDeletedAgainInsteadOfListed) {
    check.deleteRequest("101_5");
    start();
    channel.answer(kRequests, answerOf({request("101_5", "energy", "11"), request("102_5", "energy", "22")}));
    // One DELETE comes from deleteRequest itself and one from the check, which meets the handled
    // id in the list again.
    EXPECT_EQ(channel.count("DELETE " + deleteUrl("101_5")), 2);
    ASSERT_EQ(check.requestsArr.size(), 1u);
    EXPECT_EQ(check.requestsArr[0].id, "102_5");
}

TEST_F(CheckFixture, IdsThatAreNotDigitsNeverReachAnAddress) {
    start();
    // Each of the first four entries breaks one rule: a request id with a path in it, a sender
    // that is no number, a sender of 0, and a kind that is not known. Only 108_5 passes them.
    channel.answer(kRequests,
                   answerOf({request("r/../x", "energy", "11"), request("105_5", "energy", "../me"),
                             request("106_5", "energy", "0"), request("107_5", "gift", "11"), request("108_5", "help", "12")}));
    ASSERT_EQ(check.requestsArr.size(), 1u);
    EXPECT_EQ(check.requestsArr[0].id, "108_5");
    for (const auto& line : channel.log) EXPECT_EQ(line.find(".."), std::string::npos) << line;
}

TEST_F(CheckFixture, AnInvitationPaysTheInvitersNodeOnceThenIsDeleted) {
    // Reading and writing use the same node with different queries: the read carries the id in
    // `fid` and the write carries it in `uid`.
    const std::string inviterGet = "D/invitationsReward/77?uid=&fid=77";
    const std::string inviterPut = "D/invitationsReward/77?uid=77&fid=";
    start();
    channel.answer(kRequests, answerOf({request("901_5", "invite", "77")}));
    // A second check while the reward is on its way does not send it again.
    start();
    channel.answer(kRequests, answerOf({request("901_5", "invite", "77")}));
    EXPECT_EQ(channel.count("GET " + inviterGet), 1);
    // The node already holds the player's own id 500, so the write must keep 9 and 500 without
    // adding a second 500.
    channel.answer(inviterGet, R"([9, 500])");
    // Taken from the channel rather than answered, so the test can look at the moment between
    // sending the reward and its completion. Deleting the invitation earlier would lose the reward
    // if the write failed.
    SentRequest put = channel.take(inviterPut);
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(nlohmann::json::parse(put.body), nlohmann::json::parse(R"({"0":9,"1":500})"));
    EXPECT_EQ(channel.count("DELETE " + deleteUrl("901_5")), 0) << "deleted only once the reward is written";
    put.onComplete("");
    EXPECT_EQ(channel.count("DELETE " + deleteUrl("901_5")), 1);
    EXPECT_TRUE(check.requestsArr.empty());
}

TEST_F(CheckFixture, TheRewardNodeKeepsTheFriendsStillToBePaid) {
    // The energy row is left out, and the remaining friends are numbered anew: 44 stands third in
    // the list but is written under "1". With no rewards left the node is written as an empty
    // object.
    check.writeRewardNode({{"", "Cy", "33", "invite_reward", "", false}, {"101_5", "Ann", "11", "energy", "", false},
                           {"", "Di", "44", "invite_reward", "", false}});
    SentRequest put = channel.take(kOwnRewards);
    EXPECT_EQ(nlohmann::json::parse(put.body), nlohmann::json::parse(R"({"0":33,"1":44})"));
    check.writeRewardNode({});
    EXPECT_EQ(channel.take(kOwnRewards).body, "{}");
}

} // namespace
} // namespace internetServices::social
