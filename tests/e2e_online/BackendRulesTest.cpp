// What the dev server accepts from the game: the game's own tokens, and nothing forged or aimed at
// another player's nodes; and every accepted write survives a restart.
#include "DevServerProcess.h"
#include "OnlineRig.h"

#include "platform/crypto/WebToken.h"

#include <gtest/gtest.h>

using nlohmann::json;
using records::testing::databaseKey;
using records::testing::OnlineRig;
using records::testing::TempFolder;

namespace {

class BackendRules : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(e2e::DevServerProcess::executable())) GTEST_SKIP() << "devserver is not built";
        devserver.start();
        // Set once, from the rig's clock. Nothing moves the server's clock along afterwards, which
        // the last check of the first test relies on.
        ASSERT_TRUE(devserver.setClock(rig.clock.wallMillis()));
        rig.useBackend(devserver.port());
        rig.build();
        rig.user->readData();
        rig.user->userData["uid"] = 1234;
    }
    // Gives -1 when no answer came, so a dead server can't pass for a refusal. `body` is sent with
    // PUT alone; any other method goes out as GET.
    int status(const std::string& method, const std::string& node, const std::string& token,
               const std::string& body = "1") {
        auto res = devserver.raw(method, "/db/" + node + ".json?auth=" + token, body);
        return res ? res->status : -1;
    }

    // Declared before the server, whose folder lies inside it, so the process is stopped before
    // the folder object goes.
    TempFolder world;
    e2e::DevServerProcess devserver{world.path() / "server", databaseKey};
    OnlineRig rig;
};

// A 401 means the token itself is refused, a 403 that a good token asks for a node that isn't its
// own.
TEST_F(BackendRules, OwnTokenIsAcceptedForgedOrForeignOnesAreNot) {
    const std::string own = rig.user->madeAuthToken();
    EXPECT_EQ(status("PUT", "user_lvlInfo/1234/maxLvl", own, "3"), 200);
    EXPECT_EQ(status("GET", "user_lvlInfo/1234", own), 200);

    EXPECT_EQ(status("GET", "user_lvlInfo/1234", "not.a.token"), 401);
    // Only the tail is cut, so the signature no longer fits what it signs.
    EXPECT_EQ(status("GET", "user_lvlInfo/1234", own.substr(0, own.size() - 2)), 401);
    // The claims name the same player 1234 and a start time on the server's clock, so the refusal
    // has to come from the key.
    const std::string otherKey = platform::encodeHs256Token(
        json{{"iat", OnlineRig::kStartMillis / 1000}, {"v", "0"}, {"d", {{"uid", "1234"}, {"provider", "anonymous"}, {"fid", "0"}}}},
        "Ot7her9Key1Ot7her9Key1Ot7her9Key1Ot7her9K");
    EXPECT_EQ(status("PUT", "user_lvlInfo/1234/maxLvl", otherKey, "9"), 401);
    EXPECT_EQ(status("PUT", "user_lvlInfo/999/maxLvl", own, "9"), 403) << "another player's uid";
    EXPECT_EQ(status("PUT", "user_maxLvl_byFid/555", rig.user->madeAuthToken(), "9"), 403);
    // The same node and value as the line above, but the token is made for 555, which turns 403
    // into 200.
    EXPECT_EQ(status("PUT", "user_maxLvl_byFid/555", rig.user->madeAuthToken("", "555"), "9"), 200);
    EXPECT_EQ(status("GET", "user_lvlInfo/999", own), 403) << "another player's record is not read either";
    // The game's clock two hours ahead of the server's: its fresh tokens are not yet good.
    rig.clock.advance(7200);
    EXPECT_EQ(status("GET", "user_lvlInfo/1234", rig.user->madeAuthToken()), 401);
}

TEST_F(BackendRules, AcceptedWritesSurviveARestart) {
    rig.server->online = true;
    rig.user->savePayInfo();
    rig.user->lvlWin(1, 700, 2);
    // The writes must reach the server before it is stopped, or the restart would have nothing to
    // keep.
    ASSERT_TRUE(rig.settle(0.2));
    devserver.stop();
    // The new process may get another port. The reads below use the current one, while the rig
    // still holds the old.
    devserver.start();
    EXPECT_EQ(json::parse(devserver.adminGet("user_payInfo/1234/resources"))["keys"], 5);
    EXPECT_EQ(json::parse(devserver.adminGet("user_lvlInfo/1234/lvl_1"))["score"], 700);
    // The answer is raw JSON text, so the number 2 is compared as a string.
    EXPECT_EQ(devserver.adminGet("user_lvlInfo/1234/maxLvl"), "2");
}

} // namespace
