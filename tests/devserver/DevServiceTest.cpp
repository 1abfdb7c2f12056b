/*
 * Drives DevService through handle with a method, a raw target and a body, so routing, token
 * rules, storage and bucket access are tested together without a socket. The fixture builds the
 * service on a fixed clock, at which its tokens have age zero until a test moves the time through
 * the admin route. Nodes live in the data folder, which is how a test can replace the service and
 * still find what the earlier one accepted. Routes under /admin need no token and serve to set up
 * states a player may not write. FaultTable is also tested by itself, since matching a switch
 * needs no service.
 */
#include "DevService.h"
#include "DevServerFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using devserver::DevService;
using devserver::HttpAnswer;
using devserver::testing::authToken;
using devserver::testing::databaseKey;
using devserver::testing::TemporaryFolder;
using nlohmann::json;

namespace {

class DevServiceTest : public ::testing::Test {
protected:
    DevServiceTest() {
        std::filesystem::create_directories(folder.path() / "bucket" / "locations");
        std::ofstream(folder.path() / "bucket" / "locations" / "location_0.zip", std::ios::binary) << "PK-bytes";
        std::ofstream(folder.path() / "bucket" / "configurators") << "not an object but a file";
        // Placed one step above the bucket root, so that a working escape would find a real file.
        // Without it the traversal tests could pass merely because nothing was there to read.
        std::ofstream(folder.path() / "secret.txt") << "outside the bucket";
        service = std::make_unique<DevService>(devserver::ServiceFolders{folder.path() / "data", folder.path() / "bucket"},
                                               databaseKey, devserver::testing::testClock);
    }

    // The target is handed over as written, with its query and percent escapes, so decoding is
    // part of what is tested.
    HttpAnswer get(const std::string& target) { return service->handle({"GET", target, ""}); }
    HttpAnswer put(const std::string& target, const std::string& body) { return service->handle({"PUT", target, body}); }

    // Begins with the question mark, so it has to follow a target that has no query yet.
    static std::string auth(const std::string& uid, const std::string& fid = "0") {
        return "?auth=" + authToken(uid, fid);
    }

    // Declared before the service and therefore destroyed after it: the service is gone before its
    // folders are removed.
    TemporaryFolder folder;
    std::unique_ptr<DevService> service;
};

TEST_F(DevServiceTest, DatabaseNodesFollowTheRealtimeDatabaseRules) {
    // A node nobody has written reads as the JSON text null.
    EXPECT_EQ(get("/db/user_lvlInfo/7.json" + auth("7")).body, "null");

    HttpAnswer written = put("/db/user_lvlInfo/7.json" + auth("7"), R"({"maxLvl":2,"lvl_1":{"score":900,"stars":1,"replaysToWin":1}})");
    EXPECT_EQ(written.status, 200);
    EXPECT_EQ(json::parse(written.body)["maxLvl"], 2);
    // A write below a node replaces that one child: maxLvl goes from 2 to 3, and lvl_1 has to
    // survive, as the comparison below shows.
    EXPECT_EQ(put("/db/user_lvlInfo/7/maxLvl.json" + auth("7"), "3").status, 200);

    EXPECT_EQ(get("/db/user_lvlInfo/7/maxLvl.json" + auth("7")).body, "3");
    EXPECT_EQ(json::parse(get("/db/user_lvlInfo/7.json" + auth("7")).body),
              (json{{"maxLvl", 3}, {"lvl_1", {{"score", 900}, {"stars", 1}, {"replaysToWin", 1}}}}));

    // Writing an empty object deletes the node, so the answer is null and not {}.
    EXPECT_EQ(put("/db/user_lvlInfo/7.json" + auth("7"), "{}").body, "null");
    EXPECT_EQ(get("/db/user_lvlInfo/7.json" + auth("7")).body, "null");
}

TEST_F(DevServiceTest, ARestartedServiceKeepsEveryAcceptedWrite) {
    ASSERT_EQ(put("/db/user_personalStats/7/lastConnectDate.json" + auth("7"), "1798000000123").status, 200);
    // Player tokens may not write the version nodes, so this value goes in through the admin
    // route.
    ASSERT_EQ(put("/admin/db/configuratorsVersions/balance.json", "4").status, 200);
    // Ends the old service before the new one is built. The assignment alone would construct the
    // new service first, and both would be open on the same folder for a moment.
    service.reset();
    service = std::make_unique<DevService>(devserver::ServiceFolders{folder.path() / "data", folder.path() / "bucket"},
                                           databaseKey, devserver::testing::testClock);
    EXPECT_EQ(get("/db/user_personalStats/7/lastConnectDate.json" + auth("7")).body, "1798000000123");
    EXPECT_EQ(get("/db/configuratorsVersions/balance.json").body, "4");
}

TEST_F(DevServiceTest, RefusesBadRequestsWithTheirStatus) {
    // The form of the path is judged before the token: user_lvlInfo/../v carries no token, yet
    // expects 400 and not 401. The same holds when the slashes are written as %2F. A /db target
    // without the .json ending is an unknown route, 404, whereas a known route with the wrong
    // method is 405. The fault switches are refused for an unknown kind, a prefix without its
    // leading slash, a status of 42 and a body that is no object.
    struct Case {
        const char* method;
        std::string target;
        std::string body;
        int status;
    } cases[] = {
        {"PUT", "/db/user_lvlInfo/7.json" + auth("7"), "{not json", 400},
        {"PUT", "/db/user_lvlInfo/7.json" + auth("7"), "", 400},
        {"GET", "/db/user_lvlInfo/../v.json", "", 400},
        {"GET", "/db/user_lvlInfo/a.b.json" + auth("7"), "", 400},
        {"GET", "/db/user_lvlInfo//7.json" + auth("7"), "", 400},
        {"GET", "/db/user_lvlInfo%2F..%2Fv.json", "", 400},
        {"GET", "/db/.json", "", 400},
        {"GET", "/db/v", "", 404},
        {"GET", "/db/v.json?auth=%zz", "", 400},
        {"POST", "/db/v.json", "1", 405},
        {"PUT", "/db/user_lvlInfo/8.json" + auth("7"), "{}", 403},
        {"PUT", "/db/user_lvlInfo/7.json?auth=garbage", "{}", 401},
        {"PUT", "/db/v.json" + auth("7"), "\"9_c\"", 403},
        {"GET", "/nowhere", "", 404},
        {"POST", "/probe", "", 405},
        {"PUT", "/bucket/o/locations%2Flocation_0.zip", "x", 405},
        {"GET", "/web/lvl", "", 405},
        {"POST", "/admin/fault", R"({"prefix":"/db","kind":"sideways"})", 400},
        {"POST", "/admin/fault", R"({"prefix":"db","kind":"status"})", 400},
        {"POST", "/admin/fault", R"({"prefix":"/db","kind":"status","status":42})", 400},
        {"POST", "/admin/fault", "[]", 400},
    };
    for (const auto& c : cases) {
        // All cases share one service, so a request that wrongly succeeded could leave data for
        // the check after the loop.
        HttpAnswer answer = service->handle({c.method, c.target, c.body});
        EXPECT_EQ(answer.status, c.status) << c.method << " " << c.target << ": " << answer.body;
    }
    EXPECT_EQ(get("/db/v.json").body, "null"); // nothing above wrote the version node
}

TEST_F(DevServiceTest, ErrorAnswersNeverEchoTheKey) {
    HttpAnswer answer = put("/db/user_lvlInfo/7.json?auth=" + authToken("7", "0", "another-key"), "{}");
    EXPECT_EQ(answer.status, 401);
    // The token was signed with another key, so the service had to use its own key to refuse it.
    // That key must not show up in the explanation.
    EXPECT_EQ(answer.body.find(databaseKey), std::string::npos);
}

TEST_F(DevServiceTest, BucketServesEncodedNamesAndRefusesTraversal) {
    // The slash within an object name travels as %2F and is decoded to find the file in its
    // subfolder.
    HttpAnswer object = get("/bucket/o/locations%2Flocation_0.zip?alt=media");
    EXPECT_EQ(object.status, 200);
    EXPECT_EQ(object.body, "PK-bytes");
    EXPECT_EQ(object.contentType, "application/zip");

    EXPECT_EQ(get("/bucket/o/locations%2Flocation_9.zip?alt=media").status, 404);
    EXPECT_EQ(get("/bucket/o/locations?alt=media").status, 404); // a folder is no object
    // The names try a parent step, the same step behind a valid folder, encoded dots, an absolute
    // path and backslashes. The remaining ones are malformed: an empty segment, a bad escape and
    // an empty name. All expect 400 rather than 404, so the name itself is refused instead of
    // being looked up and not found.
    const char* traversals[] = {"..%2Fsecret.txt", "locations%2F..%2F..%2Fsecret.txt", "%2E%2E%2Fsecret.txt",
                                "%2Fetc%2Fpasswd", "locations%5C..%5C..%5Csecret.txt", "locations%2F%2Flocation_0.zip",
                                "bad%zzname", ""};
    for (const char* name : traversals) {
        HttpAnswer answer = get(std::string("/bucket/o/") + name + "?alt=media");
        EXPECT_EQ(answer.status, 400) << name;
        EXPECT_EQ(answer.body.find("outside the bucket"), std::string::npos) << name;
    }
}

TEST_F(DevServiceTest, BucketRefusesALinkLeadingOutOfIt) {
    std::filesystem::create_symlink(folder.path() / "secret.txt", folder.path() / "bucket" / "link.txt");
    // The name link.txt is harmless in itself, so checking the text of the name is not enough: the
    // link has to be resolved to see that it leads outside.
    EXPECT_EQ(get("/bucket/o/link.txt?alt=media").status, 400);
}

TEST_F(DevServiceTest, ProbeAndAdminRoutes) {
    EXPECT_EQ(get("/probe").status, 200);
    EXPECT_EQ(put("/admin/db/freeGold/555.json", "7").status, 200);
    // The node belongs to fid 555, so uid 1 in the token makes no difference to this read.
    EXPECT_EQ(get("/db/freeGold/555.json" + auth("1", "555")).body, "7");
    // The admin route reads a whole root node at once, without naming an owner.
    EXPECT_EQ(get("/admin/db/freeGold.json").body, R"({"555":7})");

    EXPECT_EQ(service->handle({"POST", "/admin/fault", R"({"prefix":"/db","kind":"slow","delayMs":50})"}).status, 200);
    // Asking the table directly shows that the switch was stored, without waiting out the 50 ms it
    // would cost a request.
    auto fault = service->faults().match("/db/v.json");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->delayMs, 50);
    EXPECT_EQ(service->handle({"POST", "/admin/clear", ""}).status, 200);
    EXPECT_FALSE(service->faults().match("/db/v.json"));
}

TEST_F(DevServiceTest, TheClockRouteSetsTheTimeTokensAreJudgedBy) {
    // The target and its token are made once and reused, so the changing answers below can come
    // from the clock alone.
    const std::string target = "/db/user_lvlInfo/7.json" + auth("7");
    EXPECT_EQ(get(target).status, 200);
    const auto setClock = [this](std::int64_t seconds) {
        return service->handle({"POST", "/admin/clock", "{\"nowSeconds\":" + std::to_string(seconds) + "}"}).status;
    };
    // 7200 seconds is twice the hour a token is good for.
    ASSERT_EQ(setClock(devserver::testing::tokenTime + 7200), 200);
    EXPECT_EQ(service->nowSeconds(), devserver::testing::tokenTime + 7200);
    EXPECT_EQ(get(target).status, 401) << "two hours old";
    ASSERT_EQ(setClock(devserver::testing::tokenTime - 7200), 200);
    EXPECT_EQ(get(target).status, 401) << "issued two hours ahead";
    EXPECT_EQ(service->handle({"POST", "/admin/clock", R"({"nowSeconds":"soon"})"}).status, 400);
    // The clock still stands two hours before the tokens' issue time, and this route must not
    // care.
    EXPECT_EQ(get("/db/v.json").status, 200) << "the version node needs no token";
}

TEST(FaultTable, TheLongestPrefixWinsAndASamePrefixReplaces) {
    devserver::FaultTable table;
    // The fields are prefix, kind, status, delay in milliseconds and method. An empty method lets
    // the switch apply to any method.
    table.set({"/db", devserver::FaultKind::Status, 500, 0, ""});
    table.set({"/db/user_lvlInfo", devserver::FaultKind::Garbage, 200, 0, ""});
    table.set({"/db", devserver::FaultKind::Status, 503, 0, ""});
    EXPECT_EQ(table.match("/db/user_lvlInfo/7.json")->kind, devserver::FaultKind::Garbage);
    // 503 and not 500: the second switch for /db took the place of the first.
    EXPECT_EQ(table.match("/db/v.json")->status, 503);
    EXPECT_FALSE(table.match("/bucket/o/x"));
    // A switch for one method leaves the others alone.
    table.set({"/db/user_personalStats", devserver::FaultKind::Slow, 500, 300, "GET"});
    EXPECT_EQ(table.match("/db/user_personalStats/7.json", "GET")->kind, devserver::FaultKind::Slow);
    // The longer prefix is passed over because its method is GET, so the PUT falls back to the
    // switch for /db and its 503.
    EXPECT_EQ(table.match("/db/user_personalStats/7.json", "PUT")->status, 503);
    std::string why;
    // A method given as a number makes the whole switch invalid; it is not read as "any method".
    EXPECT_FALSE(devserver::FaultTable::parse({{"prefix", "/db"}, {"kind", "slow"}, {"method", 3}}, why));
    EXPECT_EQ(devserver::FaultTable::parse({{"prefix", "/db"}, {"kind", "slow"}, {"method", "GET"}}, why)->method, "GET");
}

TEST_F(DevServiceTest, TheStoreCatalogueIsAFileOfTheDataFolder) {
    EXPECT_EQ(get("/web/store/catalogue").status, 404);
    std::filesystem::create_directories(folder.path() / "data" / "store");
    std::ofstream(folder.path() / "data" / "store" / "catalogue.json")
        << R"({"products": [{"productId": "gold_100", "price": "0.99", "currency": "USD"}]})";
    // The file was written after the service was built, so it has to be found at the time of the
    // request, without a restart.
    const HttpAnswer answer = get("/web/store/catalogue");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(nlohmann::json::parse(answer.body)["products"][0]["productId"], "gold_100");
    EXPECT_EQ(service->handle({"POST", "/web/store/catalogue", "{}"}).status, 405);
    // The catalogue is no database node: a restarted service still starts on the folder.
    service = std::make_unique<DevService>(devserver::ServiceFolders{folder.path() / "data", folder.path() / "bucket"},
                                           databaseKey);
    // The store folder lies inside the data folder, and the new service must neither fail on it
    // nor lose it.
    EXPECT_EQ(get("/web/store/catalogue").status, 200);
}

} // namespace
