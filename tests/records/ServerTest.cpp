// Server against an in-process loopback backend: the request function, the log, the version gate
// and the online start-up sequence.
#include "OnlineRig.h"

#include "internetServices/OnlineServices.h"
#include "internetServices/VersionGate.h"
#include "runtime/LoopbackServer.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <mutex>
#include <set>

using nlohmann::json;
using records::testing::OnlineRig;

namespace {

// Runs the server against an HTTP backend on the loopback address and checks what arrives there,
// in which order, and what the game does in response. The backend's handler notes each request
// under a lock, and the tests read copies of that list. A test sends a request or reports
// connectivity, then pumps the rig until a condition holds, because callbacks run only while it is
// pumped. The start-up tests follow an online report through the version gate, the locations
// check, the location load and the daily rewards, counted in the rig's step log. The last two
// tests run with no backend address at all.
struct Seen {
    std::string method, path, query, body, contentType;
};

class FakeBackend {
public:
    FakeBackend() {
        // The probe has its own handler, registered before the catch-all, so probes never enter
        // the list of seen requests and do not disturb the counts.
        loop.server.Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
            res.status = probeStatus;
        });
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            std::string query;
            for (const auto& [k, v] : req.params) query += k + "=" + v + "&";
            seen.push_back({req.method, req.path, query, req.body, req.get_header_value("Content-Type")});
            // Failing paths are looked up first, so a test can break the version node or a
            // database node as well. The path carries no query, so the auth parameter does not
            // matter.
            if (failing.count(req.path)) {
                res.status = 500;
            } else if (req.path == "/db/v.json") {
                // The answer is JSON text, so a version string must bring its own quotes.
                res.set_content(versionAnswer, "application/json");
            } else if (req.path.rfind("/db/", 0) == 0) {
                // A PUT gets its body back, while a read finds "null", as for a node that holds
                // nothing.
                res.set_content(req.method == "PUT" ? req.body : "null", "application/json");
            } else if (req.path == "/fail") {
                res.status = 500;
            } else {
                res.status = 404;
            }
        };
        loop.server.Get(".*", handler);
        loop.server.Put(".*", handler);
        loop.server.Post(".*", handler);
        loop.server.Delete(".*", handler);
        // Requests can arrive from here on, so the handlers are registered before.
        loop.start();
    }
    // Returns a copy, so a test can walk the list without holding the lock while more requests
    // come in.
    std::vector<Seen> requests() {
        std::lock_guard lock(mutex);
        return seen;
    }
    bool saw(const std::string& method, const std::string& path) { return count(method, path) > 0; }
    // The lock is taken inside requests; taking it here too would deadlock, as the mutex is not
    // recursive.
    int count(const std::string& method, const std::string& path) {
        int n = 0;
        for (const auto& r : requests()) n += r.method == method && r.path == path;
        return n;
    }
    void fail(const std::string& path) {
        std::lock_guard lock(mutex);
        failing.insert(path);
    }
    void heal() {
        std::lock_guard lock(mutex);
        failing.clear();
    }

    LoopbackServer loop;
    std::mutex mutex;
    std::vector<Seen> seen;
    // This version does not block, so tests that leave it alone get past the gate.
    std::string versionAnswer = "\"0_n\"";
    int probeStatus = 200;
    std::set<std::string> failing; // paths answered 500
};

class ServerTest : public ::testing::Test {
protected:
    ServerTest() { rig.useBackend(backend.loop.port()); }

    // Sends one request and pumps until either callback has run; failed tells which one it was.
    // After a failure, answer still holds the text of an earlier call.
    void call(const std::string& url, const std::string& method, const std::string& data) {
        done = false;
        failed = false;
        rig.server->sendRequest(
            url, method, data, [this](const std::string& a) { answer = a, done = true; },
            [this] { failed = true, done = true; });
        ASSERT_TRUE(rig.pumpUntil([this] { return done; }));
    }

    // Player 5, social id 77, online, with a score on each of levels 1 to 120.
    void onlineSocialPlayerAtLevel120() {
        // Online is set by hand here, without a connectivity report, so the version gate and the
        // start-up sequence do not run and add no requests.
        rig.build();
        rig.user->readData();
        rig.server->online = true;
        json& record = rig.user->userData;
        record["uid"] = 5;
        record["provider"] = "facebook";
        record["personalInfo"]["facebook"] = 77;
        record["lvlInfo"]["maxLvl"] = 120;
        for (int n = 1; n <= 120; ++n) record["lvlInfo"]["lvl_" + std::to_string(n)] = {{"score", n}, {"stars", 1}};
    }

    // The backend is declared before the rig: its port is known when the rig is pointed at it, and
    // it outlives the rig on the way down.
    FakeBackend backend;
    OnlineRig rig;
    bool done = false, failed = false;
    std::string answer;
};

TEST_F(ServerTest, MethodsBodiesAndHeaders) {
    rig.build();
    // Each call waits for its answer before the next is sent, so the seen requests are in the
    // order of the calls.
    call(rig.settings.databaseNodeUrl("a"), "GET", "no");
    call(rig.settings.databaseNodeUrl("b"), "PUT", "{\"x\":1}");
    EXPECT_EQ(answer, "{\"x\":1}");
    call(rig.settings.databaseNodeUrl("c"), "POST", "[1]");
    call(rig.settings.databaseNodeUrl("d"), "DELETE", "ignored");
    // The backend would take this as a GET or not at all, as it has no PATCH handler.
    call(rig.settings.databaseNodeUrl("e"), "PATCH", "ignored");
    const auto seen = backend.requests();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].body, "") << "a GET sends no body";
    EXPECT_EQ(seen[1].method, "PUT");
    EXPECT_NE(seen[1].contentType, "application/json") << "a PUT adds no JSON header of its own";
    EXPECT_EQ(seen[2].method, "POST");
    EXPECT_EQ(seen[2].contentType, "application/json");
    EXPECT_EQ(seen[2].body, "[1]");
    EXPECT_EQ(seen[3].method, "DELETE");
    EXPECT_EQ(seen[3].body, "") << "a DELETE sends no body";
    EXPECT_EQ(seen[4].method, "GET") << "any other method is a GET";
}

// The record stamps and saves itself, then hands the request to the server.
TEST_F(ServerTest, RecordPutStampsSavesAndSendsTheOldDate) {
    rig.build();
    rig.user->readData();
    rig.server->online = true;
    rig.user->userData["uid"] = 5;
    // An old date that differs from the clock shows which of the two each request carries.
    rig.user->userData["personalInfo"]["lastConnectDate"] = 111;
    rig.user->savePersonalInfo();
    // Stamped and written before anything left.
    EXPECT_EQ(rig.storedFile("configurators/user")["personalInfo"]["lastConnectDate"], OnlineRig::kStartMillis);
    ASSERT_TRUE(rig.settle());
    bool stampSeen = false, sectionSeen = false;
    for (const auto& r : backend.requests()) {
        if (r.path == "/db/user_personalStats/5/lastConnectDate.json") {
            stampSeen = true;
            EXPECT_EQ(r.body, std::to_string(OnlineRig::kStartMillis));
        }
        if (r.path == "/db/user_personalStats/5.json") {
            sectionSeen = true;
            EXPECT_EQ(json::parse(r.body)["lastConnectDate"], 111) << "the body was built before the stamp";
        }
    }
    EXPECT_TRUE(stampSeen);
    EXPECT_TRUE(sectionSeen);
}

// The upload after an offline session of a social player: each score with its own stamp, some two
// hundred requests. They leave a few at a time, and a request the player waits for, sent in the
// middle of them, leaves before the queued ones; the backend still gets every one of them.
TEST_F(ServerTest, AnUploadOfManyScoresLeavesAFewAtATimeAndARequestWaitedForGoesFirst) {
    onlineSocialPlayerAtLevel120();
    rig.user->synchronizeDataToServer();
    EXPECT_LE(rig.http.activeCount(), internetServices::Server::kMaxRequestsInFlight);
    // Levels 119 down to 21 are 99 scores, and with a stamp each they make 198. More than 200
    // pending means that other parts of the upload wait as well.
    EXPECT_GT(rig.server->requestsPending(), 200u);

    call(rig.settings.databaseNodeUrl("player-waits"), "GET", "");
    ASSERT_TRUE(rig.settle());
    const auto seen = backend.requests();
    // Starts past the last index, so a request that never arrived counts as later than all the
    // others.
    std::size_t waitedAt = seen.size();
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].path == "/db/player-waits.json") waitedAt = i;
    // The bound leaves room for the requests already in flight when this one was sent, and as many
    // again.
    EXPECT_LT(waitedAt, 2 * internetServices::Server::kMaxRequestsInFlight);

    // These are the 99 levels below maxLvl 120; level 120 itself is not among them.
    for (int n = 21; n <= 119; ++n) {
        const std::string path = "/db/user_lvlScore_byFid/lvl_" + std::to_string(n) + "/77.json";
        EXPECT_EQ(backend.count("PUT", path), 1) << path;
    }
    const std::string stamp = "/db/user_personalStats/5/lastConnectDate.json";
    int stampedPuts = 0;
    // Counts the PUTs other than the stamps. The request waited for is a GET and stays out of the
    // sum.
    for (const auto& r : seen) stampedPuts += r.method == "PUT" && r.path != stamp;
    EXPECT_EQ(backend.count("PUT", stamp), stampedPuts)
        << "every stamped PUT still has its stamp";
    EXPECT_EQ(rig.server->requestsPending(), 0u);
}

// Each stamp of that upload saves the record, a hundred saves of the same content within one
// frame; a phone's storage takes milliseconds for each. Only a save that changes the file writes it.
TEST_F(ServerTest, AnUploadOfManyScoresWritesTheRecordOnlyWhenItChanges) {
    onlineSocialPlayerAtLevel120();

    // Non-blocking, so that the read loop below ends once the queued events are used up instead of
    // waiting for more.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // The watch counts files moved into the folder under their final name. It is set only after
    // the player has been prepared, so earlier saves are not counted.
    ASSERT_GE(inotify_add_watch(watch, (rig.folder.path() / "configurators").c_str(), IN_MOVED_TO), 0);
    rig.user->synchronizeDataToServer();
    int recordWrites = 0;
    // The events are read in place through a cast, so the buffer needs the alignment of the event
    // type.
    alignas(inotify_event) char events[1 << 16];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0 && std::string(event->name) == "user") ++recordWrites;
            // Events vary in length: the fixed header is followed by len bytes of name, and both
            // must be stepped over to reach the next one.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    // At least one write shows that the watch sees the saves at all; without it the upper limit
    // would pass on an empty count.
    EXPECT_GE(recordWrites, 1);
    EXPECT_LE(recordWrites, 6);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.storedFile("configurators/user"), rig.user->userData) << "what is on disk is the record";
}

// The game closed a moment into that upload: the sections the player waits for had been taken and
// most of the friends' scores were still queued. They stay owed in the record and go at the next
// start; once the backend has taken them all, a later start sends none again.
TEST_F(ServerTest, ScoresOfAnUploadCutShortByClosingTheGameGoAtTheNextStart) {
    using internetServices::UserData;
    const auto scoresReceived = [&] {
        int n = 0;
        for (const auto& r : backend.requests()) n += r.method == "PUT" && r.path.rfind("/db/user_lvlScore_byFid/", 0) == 0;
        return n;
    };
    // A value that is not an array counts as owed too, so a marker of another shape cannot pass
    // for an empty list.
    const auto owed = [&](const json& record) {
        const json& unsent = record[UserData::kUnsentSections];
        return !unsent.is_array() || !unsent.empty();
    };
    onlineSocialPlayerAtLevel120();
    // Marks the levels section as owed; its name leaving this list is the sign that the backend
    // has taken it.
    rig.user->userData[UserData::kUnsentSections] = json::array({"lvlInfo"});
    rig.user->synchronizeDataToServer();
    const auto levelsTaken = [&] {
        for (const auto& name : rig.user->userData[UserData::kUnsentSections])
            if (name == "lvlInfo") return false;
        return true;
    };
    ASSERT_TRUE(rig.pumpUntil(levelsTaken));
    // Were all 99 scores through already, closing now would cut nothing short and the rest of the
    // test would show nothing.
    ASSERT_LT(scoresReceived(), 99) << "the game closes with scores still queued";
    // Closing the game is played by destroying both objects without settling, so requests still
    // queued are not sent.
    rig.server.reset();
    rig.user.reset();
    EXPECT_TRUE(owed(rig.storedFile(UserData::kFile))) << "the record keeps what the backend did not take";

    // The new server and record are built over the same folder, so what is still owed can only
    // come from the stored file.
    const auto restart = [&] {
        rig.server.reset();
        rig.user.reset();
        rig.build();
        rig.user->readData();
        rig.server->online = true;
        rig.user->synchronizeDataToServer();
        ASSERT_TRUE(rig.settle());
    };
    restart();
    for (int n = 21; n <= 119; ++n) {
        const std::string path = "/db/user_lvlScore_byFid/lvl_" + std::to_string(n) + "/77.json";
        // At least one, not exactly one: a score that arrived before the close may be sent again
        // after it.
        EXPECT_GE(backend.count("PUT", path), 1) << path;
    }
    EXPECT_FALSE(owed(rig.storedFile(UserData::kFile)));

    // The first restart has settled the debt, so a second one must leave this number as it is.
    const int before = scoresReceived();
    restart();
    EXPECT_EQ(scoresReceived(), before) << "nothing owed, nothing sent";
}

TEST_F(ServerTest, ErrorStatusAndNoAnswerCallTheErrorCallback) {
    rig.build();
    call(backend.loop.url("/fail"), "GET", "");
    EXPECT_TRUE(failed);
    // Nothing listens on this port, so the request ends without a status, unlike the 500 above.
    // Both must reach the same callback.
    call("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/db/x.json", "GET", "");
    EXPECT_TRUE(failed);
    call(rig.settings.databaseNodeUrl("fine"), "GET", "");
    EXPECT_FALSE(failed);
    // The text "null" is a normal answer for an empty node and not a failure.
    EXPECT_EQ(answer, "null");
}

TEST_F(ServerTest, NoLogLineHoldsTheAuthToken) {
    rig.build();
    rig.user->readData();
    const std::string url = rig.user->nodeUrl("user_lvlInfo/0");
    // Takes what follows "auth=" up to the end of the address, which needs auth to be the last
    // parameter.
    const std::string token = url.substr(url.find("auth=") + 5);
    call(backend.loop.url("/fail?auth=" + token), "GET", "");
    call("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/db/x.json?auth=" + token, "PUT", "1");
    // Both failed requests should have been logged; with no lines the loop below would check
    // nothing.
    ASSERT_FALSE(rig.lines.empty());
    for (const auto& line : rig.lines) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        // The part after the last dot is searched for alone too, so a line with a shortened token
        // is caught.
        EXPECT_EQ(line.find(token.substr(token.rfind('.') + 1)), std::string::npos) << line;
    }
}

TEST(VersionGate, OnlyANewerCriticalVersionBlocks) {
    struct Case {
        const char* answer;
        bool blocks;
    };
    // All are compared with version 0. A block needs a JSON string of a number above it, then "_c"
    // and nothing more: "1_c" blocks, while "0_c" is not newer, "3_cc" and "12_c_x" have extra
    // text, and a bare 3 is no string.
    const Case cases[] = {
        {"\"3_c\"", true},  {"\"3_n\"", false}, {"\"0_c\"", false}, {"\"3_cc\"", false}, {"null", false},
        {"\"3\"", false},   {"3", false},       {"\"_c\"", false},  {"\"x_c\"", false},  {"garbage", false},
        {"\"12_c_x\"", false}, {"\"1_c\"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(internetServices::versionBlocks(c.answer, 0), c.blocks) << c.answer;
    // An equal version does not block; it has to be higher.
    EXPECT_FALSE(internetServices::versionBlocks("\"3_c\"", 3));
}

TEST_F(ServerTest, CriticalVersionShowsOneUpdateScreenAndRunsNothingElse) {
    backend.versionAnswer = "\"3_c\"";
    rig.start();
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.server->isBlocked(); }));
    rig.server->onConnectivityReport(true); // a second online report
    ASSERT_TRUE(rig.settle());
    // The backend can be reached, yet a blocked server must not count as online.
    EXPECT_FALSE(rig.server->online);
    // Exactly one screen, although online was reported twice.
    EXPECT_EQ(rig.stepLog.updateScreens, (std::vector<std::string>{"YOUR VERSION IS OUT OF DATE. PLEASE UPDATE IT ON GOOGLE PLAY!"}));
    EXPECT_EQ(rig.stepLog.storePage, "https://store.test/chainpaw");
    EXPECT_GE(rig.stepLog.spinnerFades, 1);
    rig.server->onConnectivityReport(false); // a drop loads no map behind the update screen
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.stepLog.locationLoads, 0);
    for (const auto& r : backend.requests()) EXPECT_EQ(r.path, "/db/v.json") << "nothing but the gate was asked";
}

TEST_F(ServerTest, VersionsThatDoNotBlockRunTheSequence) {
    for (const char* version : {"\"3_n\"", "\"0_c\"", "null", "\"7\""}) {
        SCOPED_TRACE(version);
        backend.versionAnswer = version;
        // Each version gets a new rig so that the step counts start at zero, while the backend is
        // shared and gathers the requests of all four passes.
        OnlineRig one;
        one.useBackend(backend.loop.port());
        one.start();
        ASSERT_TRUE(one.pumpUntil([&] { return one.stepLog.locationLoads == 1; }));
        EXPECT_TRUE(one.server->online);
        EXPECT_TRUE(one.stepLog.updateScreens.empty());
        EXPECT_EQ(one.stepLog.dailyInits, 1);
    }
    EXPECT_TRUE(backend.saw("GET", "/db/configuratorsVersions/locations.json"));
    // The desktop rig creates no player: nothing is read or sent under uid 0.
    for (const auto& r : backend.requests()) EXPECT_EQ(r.path.find("/0"), std::string::npos) << r.path;
}

TEST_F(ServerTest, OfflineFirstLoadsTheLocationThenOnlineChecksTheTableAndAsksForTheLocationAgain) {
    // With the probe answering 503, the first report is an offline one.
    backend.probeStatus = 503;
    rig.start();
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.stepLog.locationLoads == 1; }));
    EXPECT_FALSE(rig.server->online);

    // Online, the locations table is checked (a location that could not load offline loads
    // now); the location step is asked again and does nothing when a map stands.
    rig.server->onConnectivityReport(true);
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.stepLog.dailyInits == 1; }));
    ASSERT_TRUE(rig.settle());
    EXPECT_TRUE(backend.saw("GET", "/db/configuratorsVersions/locations.json"));
    EXPECT_TRUE(backend.saw("GET", "/db/configuratorsVersions/balance.json"));
    // One load came from the offline start and one from the online report.
    EXPECT_EQ(rig.stepLog.locationLoads, 2);
}

TEST_F(ServerTest, AFailedVersionReadFallsBackToWhatIsStoredAndIsReadAgainAtTheNextReport) {
    backend.fail("/db/v.json");
    rig.start();
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.stepLog.locationLoads == 1; })) << "the stored location serves";
    ASSERT_TRUE(rig.settle());
    // The location has loaded by now, so this shows that only the online part is held back.
    EXPECT_EQ(rig.stepLog.dailyInits, 0) << "the online sequence waits for the version node";
    EXPECT_TRUE(rig.logMentions("version node could not be read"));

    backend.heal();
    // A drop followed by a return gives the server a fresh online report, at which it reads the
    // version again.
    rig.server->onConnectivityReport(false);
    rig.server->onConnectivityReport(true);
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.stepLog.dailyInits == 1; }));
    // One read failed at the start and one succeeded after the report.
    EXPECT_EQ(backend.count("GET", "/db/v.json"), 2);
}

TEST_F(ServerTest, AFailedLocationsCheckStillLoadsTheLocationAndIsCheckedAgainUntilItAnswers) {
    backend.fail("/db/configuratorsVersions/locations.json");
    rig.start();
    // The failed check must hold back neither the location nor the daily rewards.
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.stepLog.locationLoads == 1 && rig.stepLog.dailyInits == 1; }));
    ASSERT_TRUE(rig.settle());
    backend.heal();
    for (int report = 0; report < 2; ++report) {
        rig.server->onConnectivityReport(false);
        rig.server->onConnectivityReport(true);
        ASSERT_TRUE(rig.settle(0.5));
    }
    // The failed read at the start is the first, the read at the first report the second; the
    // second report adds none.
    EXPECT_EQ(backend.count("GET", "/db/configuratorsVersions/locations.json"), 2)
        << "asked again at the next report, then no more once it answered";
    EXPECT_GE(rig.stepLog.locationLoads, 3);
}

TEST_F(ServerTest, MapInFrontSkipsTheLocationLoad) {
    // Set before the start, because the first report already reaches the location step.
    rig.stepLog.mapForemost = true;
    rig.start();
    // Waits for the locations request, since the load counter is meant to stay at zero and cannot
    // signal progress.
    ASSERT_TRUE(rig.pumpUntil([&] { return backend.saw("GET", "/db/configuratorsVersions/locations.json"); }));
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.stepLog.locationLoads, 0);
}

// The daily rewards are worked out again at every report: a run that stays open across a day sees the
// next reward become ready (or the streak lapse) without a restart.
TEST_F(ServerTest, PhoneServicesStartOnceAndTheDailyRewardsAndTheStoreAtEveryReport) {
    internetServices::ServerOptions phone;
    phone.isAndroid = true;
    rig.start(phone);
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.stepLog.dailyInits == 1; }));
    for (int i = 0; i < 2; ++i) {
        rig.server->onConnectivityReport(false);
        rig.server->onConnectivityReport(true);
        ASSERT_TRUE(rig.settle());
    }
    // One run at the start and one for each of the two online reports make three.
    EXPECT_EQ(rig.stepLog.dailyInits, 3);
    EXPECT_EQ(rig.stepLog.socialStarts, 1);
    EXPECT_EQ(rig.stepLog.storeInits, 3);
    EXPECT_EQ(rig.push.messagingStarts(), 1);
    // The token of the rig's push service has reached the record, so messaging ran through to its
    // end.
    EXPECT_EQ(rig.user->userData["personalInfo"]["fcm"], "desktop-sandbox-push-token");
}

TEST_F(ServerTest, DesktopStartsNoPhoneServices) {
    rig.start();
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.stepLog.dailyInits == 1; }));
    rig.server->onConnectivityReport(false);
    rig.server->onConnectivityReport(true);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.stepLog.dailyInits, 2) << "the daily rewards follow every report on the desktop too";
    EXPECT_EQ(rig.stepLog.socialStarts, 0);
    // Without the phone option the push start is never reached, even after a second online report.
    EXPECT_EQ(rig.push.messagingStarts(), 0);
}

TEST_F(ServerTest, StartStampsTheRegistrationDateOnce) {
    rig.start();
    EXPECT_EQ(rig.storedFile("configurators/user")["personalInfo"]["registrationDate"], OnlineRig::kStartMillis);
    rig.server.reset();
    // The clock moves on, so a second stamp would differ from the first.
    rig.clock.advance(100);
    rig.start();
    // The date comes back from the stored record and is kept.
    EXPECT_EQ(rig.user->userData["personalInfo"]["registrationDate"], OnlineRig::kStartMillis);
}

TEST_F(ServerTest, OfflineToast) {
    rig.start();
    rig.server->offline();
    EXPECT_EQ(rig.stepLog.toasts, (std::vector<std::string>{"NO INTERNET CONNECTION"}));
}

} // namespace

namespace {

// The bundle the game root owns: with no backend configured the game starts offline and loads
// its location from the first report.
TEST(OnlineServices, StartsOfflineWithoutBackendAddresses) {
    records::testing::TempFolder folder;
    platform::FileRoot root(folder.path(), false);
    platform::Log log;
    log.setSink([](platform::LogLevel, const std::string&) {});
    platform::Clock clock = platform::Clock::virtualAt(1000);
    platform::TimerQueue timers(clock);
    platform::Http http(log);
    // Only the file key is filled in; with no backend address the first report is offline.
    platform::Settings settings;
    settings.localFileKey = records::testing::fileKey;
    platform::DesktopPushService push;
    records::testing::StepLog steps;
    internetServices::OnlineServices online({root, http, timers, log, settings, push}, {});
    // The steps are set before the start, because the first report already calls for the location.
    online.server.setSteps(steps.steps());
    online.start();
    // A single turn of the timers delivers that report, as there is no network answer to wait for.
    timers.update();
    EXPECT_EQ(steps.locationLoads, 1);
    EXPECT_FALSE(online.server.online);
    EXPECT_TRUE(root.exists("configurators/user"));
    EXPECT_EQ(online.user.userData["personalInfo"]["registrationDate"], 1000);
}

} // namespace

// With no backend set up, a request goes nowhere: it is never handed to the HTTP client, the
// record's own side is still done, and the caller hears of the failure as from a dead network.
TEST(ServerWithoutBackend, RequestsFailQuietlyWithoutBeingSent) {
    records::testing::OnlineRig rig;
    // The rig is built without useBackend, so its settings hold no backend address.
    rig.build();
    rig.user->saveLvlInfo();
    EXPECT_TRUE(rig.root->exists("configurators/user")) << "the record is still saved locally";
    bool failed = false;
    bool answered = false;
    rig.server->sendRequest(rig.settings.databaseNodeUrl("user_lvlInfo/1"), "PUT", "{}",
                            [&](const std::string&) { answered = true; }, [&] { failed = true; });
    EXPECT_EQ(rig.http.activeCount(), 0u);
    // The error callback must not run inside sendRequest, so a caller can finish its own work
    // before it hears of the failure.
    EXPECT_FALSE(failed) << "the failure comes later, as a network failure would";
    // The failure has been queued as a timer and is delivered here.
    rig.timers.update();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(answered);
    // A missing backend is a normal state and must not fill the log with failed requests.
    EXPECT_FALSE(rig.logMentions("request failed"));
}
