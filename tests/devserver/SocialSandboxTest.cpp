/*
 * Drives the sandbox's social routes by handing requests straight to a DevService, without a
 * socket. The fixture seeds its users through the admin database route, and the tests then log in,
 * pass the issued token in the query and look at status and JSON. Data written through one route
 * is read back through another, so the cases also show that the admin and graph routes work on the
 * same store. Each test has its own folder and service.
 */
#include "DevService.h"
#include "DevServerFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using devserver::DevService;
using devserver::HttpAnswer;
using devserver::testing::TemporaryFolder;
using nlohmann::json;

namespace {

// Three sandbox users: Ann (who plays) and Bob are friends of Me; Eve is nobody's friend.
class SocialSandboxTest : public ::testing::Test {
protected:
    // The photo folder gets one picture, and a second file is put one level above it, so that a
    // path escaping the folder would find something real to serve.
    SocialSandboxTest() {
        std::filesystem::create_directories(folder.path() / "bucket" / "photos");
        std::ofstream(folder.path() / "bucket" / "photos" / "ann.png", std::ios::binary) << "PNG-bytes";
        std::ofstream(folder.path() / "bucket" / "secret.png", std::ios::binary) << "outside the photos";
        service = std::make_unique<DevService>(devserver::ServiceFolders{folder.path() / "data", folder.path() / "bucket"},
                                               devserver::testing::databaseKey, devserver::testing::testClock);
        // The friend list mixes a string id with a numeric one on purpose; both must be
        // understood. Ann lists Me in return, while Bob has no list at all.
        seed("100000000000001", {{"name", "Me"}, {"img", "http://photos/me.png"}, {"email", "me@sandbox"},
                                 {"gender", "female"}, {"timezone", 3}, {"friends", {"100000000000002", 100000000000003}},
                                 {"plays", true}});
        seed("100000000000002", {{"name", "Ann"}, {"img", "http://photos/ann.png"}, {"plays", true},
                                 {"friends", {"100000000000001"}}});
        seed("100000000000003", {{"name", "Bob"}, {"plays", false}});
        seed("100000000000004", {{"name", "Eve"}, {"plays", true}});
    }

    // ASSERT_EQ returns from the enclosing function and so needs one that returns void. That is
    // why the check sits here and not in the constructor.
    void seed(const std::string& fid, const json& user) {
        ASSERT_EQ(handle("PUT", "/admin/db/devSocial/" + fid + ".json", user.dump()).status, 200);
    }
    HttpAnswer handle(const std::string& method, const std::string& target, const std::string& body = "") {
        return service->handle({method, target, body});
    }
    // For calls expected to succeed. A wrong status is reported with the request and the reply,
    // and parsing runs with exceptions off, so a body that is not JSON gives a discarded value and
    // does not throw here.
    json answer(const std::string& method, const std::string& target, const std::string& body = "") {
        const HttpAnswer reply = handle(method, target, body);
        EXPECT_EQ(reply.status, 200) << method << " " << target << ": " << reply.body;
        return json::parse(reply.body, nullptr, false);
    }
    std::string login(const std::string& fid) {
        return answer("POST", "/graph/sandbox/login", json{{"id", fid}}.dump()).value("accessToken", "");
    }

    // Declared before the service: members are destroyed in reverse order, so the service is gone
    // before its folder is removed.
    TemporaryFolder folder;
    std::unique_ptr<DevService> service;
};

TEST_F(SocialSandboxTest, GraphRoutesRefuseTokensTheSandboxDidNotIssue) {
    const std::string issued = login("100000000000001");
    ASSERT_FALSE(issued.empty());
    // In turn: no token, an empty one, one never issued, an issued one with a letter added, one
    // that decodes to a path, and the right token under the wrong parameter name.
    for (const std::string& query : std::vector<std::string>{"", "?access_token=", "?access_token=sbx123", "?access_token=" + issued + "x",
                                    "?access_token=..%2Fuser", "?auth=" + issued}) {
        EXPECT_EQ(handle("GET", "/graph/v2.8/me" + query).status, 401) << query;
        // No request with this id exists, so 401 and not 404 shows that the token is checked
        // before the request is looked up.
        EXPECT_EQ(handle("DELETE", "/graph/v2.8/1_100000000000001" + query).status, 401) << query;
    }
    EXPECT_EQ(handle("GET", "/graph/v2.8/me?access_token=" + issued).status, 200);
    // Logging in needs a sandbox user.
    EXPECT_EQ(handle("POST", "/graph/sandbox/login", R"({"id":"999"})").status, 404);
    EXPECT_EQ(handle("POST", "/graph/sandbox/login", R"({"id":"0"})").status, 404);
    EXPECT_EQ(handle("POST", "/graph/sandbox/login", "not json").status, 404);
}

TEST_F(SocialSandboxTest, MeAndUsersAnswerTheFieldsAskedFor) {
    const std::string token = login("100000000000001");
    // %7Burl%7D decodes to {url}. The size and subfield modifiers on picture are accepted, and the
    // answer still holds only data.url.
    const json me = answer("GET", "/graph/v2.8/me?access_token=" + token +
                                      "&fields=id,name,picture.width(150).height(150)%7Burl%7D,email,gender,timezone");
    EXPECT_EQ(me, (json{{"id", "100000000000001"}, {"name", "Me"}, {"picture", {{"data", {{"url", "http://photos/me.png"}}}}},
                        {"email", "me@sandbox"}, {"gender", "female"}, {"timezone", 3}}));
    const json ann = answer("GET", "/graph/v2.8/100000000000002?fields=picture&access_token=" + token);
    // The comparison is exact: when only picture is asked for, not even the id comes along.
    EXPECT_EQ(ann, (json{{"picture", {{"data", {{"url", "http://photos/ann.png"}}}}}}));
    // Bob was seeded without an img, and asking for his picture must still succeed.
    const json bob = answer("GET", "/graph/v2.8/100000000000003?fields=picture,name&access_token=" + token);
    EXPECT_EQ(bob.value("name", ""), "Bob");
    EXPECT_EQ(handle("GET", "/graph/v2.8/555?access_token=" + token).status, 404);

    const json users = answer("GET", "/graph/sandbox/users");
    ASSERT_EQ(users.size(), 4u);
    // Second place goes to the second id. The entry has just id, name and img, so the email and
    // friends of a user stay out of this list, which needs no token.
    EXPECT_EQ(users[1], (json{{"id", "100000000000002"}, {"name", "Ann"}, {"img", "http://photos/ann.png"}}));

    const json friends = answer("GET", "/graph/v2.8/me/friends?access_token=" + token);
    // The installed flag follows the seeded plays value, and Bob's id comes back as a string
    // although the list holds it as a number.
    EXPECT_EQ(friends["data"], (json{{{"id", "100000000000002"}, {"name", "Ann"}, {"installed", true}},
                                     {{"id", "100000000000003"}, {"name", "Bob"}, {"installed", false}}}));
}

TEST_F(SocialSandboxTest, AppRequestsGoToFriendsAndOnlyTheirRecipientDeletesThem) {
    const std::string me = login("100000000000001");
    const std::string ann = login("100000000000002");
    // A friend asks for help through the scriptable action; the player sends energy through the dialog.
    answer("POST", "/admin/social/request", R"({"from":"100000000000002","to":"100000000000001","data":"help"})");
    // The sender is not named in the body: it is whoever the token belongs to, here Ann. The admin
    // route above takes it from the body instead.
    answer("POST", "/graph/v2.8/me/apprequests?access_token=" + ann,
           R"({"to":["100000000000001"],"data":"energy","message":"Get a free energy"})");
    json incoming = answer("GET", "/graph/v2.8/me/apprequests?fields=data,from&access_token=" + me)["data"];
    ASSERT_EQ(incoming.size(), 2u);
    // A multiset compares the two kinds without relying on the order in which the requests are
    // listed.
    std::multiset<std::string> kinds;
    for (const auto& request : incoming) {
        EXPECT_EQ(request["from"], (json{{"id", "100000000000002"}, {"name", "Ann"}}));
        kinds.insert(request.value("data", ""));
    }
    EXPECT_EQ(kinds, (std::multiset<std::string>{"energy", "help"}));

    const std::string id = incoming[0].value("id", "");
    // Having sent the request gives Ann no right to delete it, and she gets the same 404 as for
    // one that does not exist.
    EXPECT_EQ(handle("DELETE", "/graph/v2.8/" + id + "?access_token=" + ann).status, 404) << "not Ann's request";
    EXPECT_EQ(answer("DELETE", "/graph/v2.8/" + id + "?access_token=" + me), (json{{"success", true}}));
    EXPECT_EQ(handle("DELETE", "/graph/v2.8/" + id + "?access_token=" + me).status, 404) << "deleted once";
    EXPECT_EQ(answer("GET", "/graph/v2.8/me/apprequests?access_token=" + me)["data"].size(), 1u);

    // Requests go to friends only, with a known kind and at least one recipient.
    const std::string send = "/graph/v2.8/me/apprequests?access_token=" + me;
    // Eve is nobody's friend and the next line names the sender herself; both are refused with
    // 403. The malformed bodies after them get 400.
    EXPECT_EQ(handle("POST", send, R"({"to":["100000000000004"],"data":"energy"})").status, 403);
    EXPECT_EQ(handle("POST", send, R"({"to":["100000000000001"],"data":"energy"})").status, 403);
    EXPECT_EQ(handle("POST", send, R"({"to":[],"data":"energy"})").status, 400);
    EXPECT_EQ(handle("POST", send, R"({"to":["100000000000003"],"data":"gold"})").status, 400);
    // Bob is the player's friend even though his own list is empty.
    EXPECT_EQ(handle("POST", send, R"({"to":["100000000000003"],"data":"invite"})").status, 200);
}

TEST_F(SocialSandboxTest, AnAcceptedInvitationIsListedOnceForTheInviter) {
    const std::string accept = R"({"from":"100000000000003","to":"100000000000001"})";
    // The same acceptance is sent twice, then one from Ann. The list is kept under the "to" user
    // and must hold two numeric ids in order of arrival, Bob's first.
    answer("POST", "/admin/social/accept-invite", accept);
    answer("POST", "/admin/social/accept-invite", accept);
    answer("POST", "/admin/social/accept-invite", R"({"from":"100000000000002","to":"100000000000001"})");
    EXPECT_EQ(answer("GET", "/admin/db/invitationsReward/100000000000001.json"),
              (json{100000000000003, 100000000000002}));
    EXPECT_EQ(handle("POST", "/admin/social/accept-invite", R"({"from":"x","to":"100000000000001"})").status, 400);
}

TEST_F(SocialSandboxTest, PhotoHostServesOnlyPicturesOfItsFolder) {
    const HttpAnswer ann = handle("GET", "/photos/ann.png");
    EXPECT_EQ(ann.status, 200);
    EXPECT_EQ(ann.body, "PNG-bytes");
    EXPECT_EQ(handle("GET", "/photos/bob.png").status, 404);
    // A well-formed name that is absent gave 404 above; these are refused by their form with 400.
    // The first decodes to the file planted outside the folder, and the others have a plain parent
    // path, another extension, no name before the extension, and an encoded slash.
    for (const std::string& refused : std::vector<std::string>{"..%2Fsecret.png", "../secret.png", "ann.txt", ".png", "a%2Fb.png"})
        EXPECT_EQ(handle("GET", "/photos/" + refused).status, 400) << refused;
}

} // namespace
