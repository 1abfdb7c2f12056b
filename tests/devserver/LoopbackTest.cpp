// The HTTP layer over a real loopback socket: routes reach the service with their raw targets,
// and every fault kind behaves as switched, each bounded well under a second or two.
#include "DevServerFixture.h"
#include "DevService.h"
#include "HttpServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

using devserver::DevService;
using devserver::HttpServer;
using devserver::testing::authToken;
using devserver::testing::databaseKey;
using devserver::testing::TemporaryFolder;
using nlohmann::json;

namespace {

// A raw client socket, for requests no HTTP client library would send.
class RawClient {
public:
    // A constructor cannot return a result, so the outcome of connecting is kept for the test to
    // assert on.
    explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawClient() { ::close(fd_); }
    bool connected() const { return connected_; }
    // If the server has already closed the connection, MSG_NOSIGNAL turns the send into an error
    // result. Without it, SIGPIPE would end the whole test program.
    bool send(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0; }
    // What arrives until the server closes or `ms` pass without a byte.
    std::string receive(int ms) {
        std::string got;
        char buffer[4096];
        for (;;) {
            // The time limit applies to each wait and starts afresh after every chunk, so a steady
            // answer may take longer than ms in total.
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, ms) <= 0) break;
            const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), 0);
            // Zero means the server closed the connection and a negative value means an error.
            // Either way, what arrived so far is returned.
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }

private:
    int fd_;
    bool connected_ = false;
};

class Loopback : public ::testing::Test {
protected:
    Loopback()
        : service(devserver::ServiceFolders{folder.path() / "data", folder.path() / "bucket"}, databaseKey,
                  devserver::testing::testClock),
          server(service) {
        std::filesystem::create_directories(folder.path() / "bucket" / "icons");
        std::ofstream(folder.path() / "bucket" / "icons" / "icon_0.png", std::ios::binary) << "\x89PNG";
        // Port 0 lets the system choose a free port, so tests running side by side do not collide.
        // The chosen one is returned and used by the clients.
        port = server.start(0);
    }

    // A fresh client per call, so no idle connection outlives the test.
    httplib::Result send(const std::string& method, const std::string& target, const std::string& body = "",
                         int timeoutMs = 10000) {
        httplib::Client client("127.0.0.1", port);
        // The client takes whole seconds and the remaining microseconds separately: 200 ms becomes
        // 0 and 200000.
        client.set_read_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
        client.set_connection_timeout(10, 0);
        // A GET ignores the body argument, and anything other than GET or PUT goes out as a POST.
        if (method == "GET") return client.Get(target.c_str());
        if (method == "PUT") return client.Put(target.c_str(), body, "application/json");
        return client.Post(target.c_str(), body, "application/json");
    }

    // The ASSERT macros need a function returning void. When one fails it ends this helper, not
    // the test that called it.
    void switchOn(const json& fault) {
        auto result = send("POST", "/admin/fault", fault.dump());
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }

    // The order of these members matters. The server is built on the service and the service on
    // the folder, and destruction runs backwards: server, then service, then folder.
    TemporaryFolder folder;
    DevService service;
    HttpServer server;
    int port = 0;
};

TEST_F(Loopback, RoundTripsNodesAndBucketObjects) {
    const std::string auth = "?auth=" + authToken("7");
    auto put = send("PUT", "/db/user_payInfo/7/resources.json" + auth, R"({"premCoins":10,"boosters":[3,3,3,3,3]})");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    auto get = send("GET", "/db/user_payInfo/7/resources.json" + auth);
    ASSERT_TRUE(get);
    EXPECT_EQ(json::parse(get->body), (json{{"premCoins", 10}, {"boosters", {3, 3, 3, 3, 3}}}));

    auto icon = send("GET", "/bucket/o/icons%2Ficon_0.png?alt=media");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
    // The first byte lies outside ASCII, so equality also shows that binary content passes through
    // the HTTP layer unchanged.
    EXPECT_EQ(icon->body, "\x89PNG");
    auto escape = send("GET", "/bucket/o/..%2F..%2Fdata%2Fuser_payInfo.json?alt=media");
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->status, 400);

    // The token is valid but names uid 8, so the refusal is 403 and player 7's resources stay as
    // they were.
    auto stranger = send("PUT", "/db/user_payInfo/7/resources.json?auth=" + authToken("8"), "{}");
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->status, 403);
}

TEST_F(Loopback, ParallelWritesAreAllKeptAcrossARestart) {
    // Six players write eight levels each, which makes 48 writes that all land in the one stored
    // node user_lvlInfo. If two overlapping writes overwrote each other, a score would be missing
    // below.
    std::vector<std::thread> players;
    for (int uid = 1; uid <= 6; ++uid) {
        players.emplace_back([this, uid] {
            const std::string auth = "?auth=" + authToken(std::to_string(uid));
            for (int lvl = 1; lvl <= 8; ++lvl) {
                // The answers are not examined in the threads; a refused write would show up as a
                // missing score after the join.
                send("PUT", "/db/user_lvlInfo/" + std::to_string(uid) + "/lvl_" + std::to_string(lvl) + ".json" + auth,
                     json{{"score", uid * 100 + lvl}}.dump());
            }
        });
    }
    for (auto& player : players) player.join();

    // Opening a second database on the folder reads what is on disk, not what the running service
    // holds in memory.
    devserver::Database reopened(folder.path() / "data");
    for (int uid = 1; uid <= 6; ++uid) {
        for (int lvl = 1; lvl <= 8; ++lvl) {
            // Each score identifies its writer: player 3 at level 5 has to read back 305, so
            // mixed-up values are noticed as well as lost ones.
            EXPECT_EQ(reopened.get({"user_lvlInfo", std::to_string(uid), "lvl_" + std::to_string(lvl), "score"}),
                      uid * 100 + lvl);
        }
    }
}

TEST_F(Loopback, StatusFaultAnswersTheSwitchedStatusUnderItsPrefixOnly) {
    switchOn({{"prefix", "/db"}, {"kind", "status"}, {"status", 503}});
    auto faulty = send("GET", "/db/v.json");
    ASSERT_TRUE(faulty);
    EXPECT_EQ(faulty->status, 503);
    // The probe lies outside /db, so the switch must not touch it.
    auto other = send("GET", "/probe");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);

    ASSERT_EQ(send("POST", "/admin/clear")->status, 200);
    // The same request works again after the clear, which shows that the switch caused the 503.
    EXPECT_EQ(send("GET", "/db/v.json")->status, 200);
}

TEST_F(Loopback, HangGivesNoAnswerUntilTheClientGivesUp) {
    switchOn({{"prefix", "/probe"}, {"kind", "hang"}});
    auto held = send("GET", "/probe", "", 200);
    EXPECT_FALSE(held);
    // A read error means that the connection was made and the request sent, but no answer came
    // within the client's 200 ms. A server that was down would give a different error.
    EXPECT_EQ(held.error(), httplib::Error::Read);
    // The server stops at once although the held request's time is not over.
}

TEST_F(Loopback, HangIsBoundedInTime) {
    // Here the switch ends the hold after 150 ms while the client would wait ten seconds, so the
    // 504 comes from the server and not from a client timeout.
    switchOn({{"prefix", "/probe"}, {"kind", "hang"}, {"delayMs", 150}});
    auto held = send("GET", "/probe", "", 10000);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->status, 504);
}

TEST_F(Loopback, SlowAnswersLateButWhole) {
    ASSERT_EQ(send("PUT", "/admin/db/v.json", "\"0_c\"")->status, 200);
    switchOn({{"prefix", "/db/v"}, {"kind", "slow"}, {"delayMs", 400}});
    // 100 ms is shorter than the delay of 400 ms, so this client leaves first. The next one shows
    // that an abandoned request does not spoil later answers.
    auto impatient = send("GET", "/db/v.json", "", 100);
    EXPECT_FALSE(impatient);
    auto patient = send("GET", "/db/v.json", "", 10000);
    ASSERT_TRUE(patient);
    EXPECT_EQ(patient->status, 200);
    EXPECT_EQ(patient->body, "\"0_c\"");
}

TEST_F(Loopback, GarbageAnswersABodyNoParserAccepts) {
    // The prefix "/" covers every route that is not exempt from switches.
    switchOn({{"prefix", "/"}, {"kind", "garbage"}});
    auto answer = send("GET", "/db/configuratorsVersions/balance.json");
    ASSERT_TRUE(answer);
    // The status stays 200, so a client can notice the damage only by parsing the body.
    EXPECT_EQ(answer->status, 200);
    EXPECT_FALSE(json::accept(answer->body));
    // The admin routes stay reachable under a catch-all switch.
    EXPECT_EQ(send("POST", "/admin/clear")->status, 200);
    // Nothing was ever stored under this node, so null is the regular answer once the switch is
    // gone.
    EXPECT_EQ(send("GET", "/db/configuratorsVersions/balance.json")->body, "null");
}

TEST_F(Loopback, ABodyOverTheLimitIsRefusedFromItsDeclaredLength) {
    // The first length is 400 times 1024 times 1024 bytes, over the limit. The second exceeds what
    // a 64-bit integer can hold and counts as malformed. The third declares no length at all, so
    // there is nothing to compare with the limit and the server demands one.
    struct Case {
        std::string headers;
        const char* status;
    } cases[] = {
        {"Content-Length: 419430400\r\n", "HTTP/1.1 413"},
        {"Content-Length: 99999999999999999999999\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: chunked\r\n", "HTTP/1.1 411"},
    };
    for (const auto& c : cases) {
        // Each case gets its own connection, so one refusal cannot affect the next.
        RawClient client(port);
        ASSERT_TRUE(client.connected());
        // No token and no body: the answer comes from the headers alone, without waiting for
        // the 400 MB that the client says will follow.
        ASSERT_TRUE(client.send("PUT /db/user_lvlInfo/7.json HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.headers + "\r\n"));
        // A server that waited for the body would send nothing, and the empty answer would then
        // fail the check below.
        const std::string answer = client.receive(8000);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the answer begins with the expected status line.
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.headers << answer;
    }
    // A body within the limit is still read and stored.
    auto put = send("PUT", "/db/user_lvlInfo/7/maxLvl.json?auth=" + authToken("7"), "12");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
}

TEST(LoopbackLimits, SlowClientsLetTheirWorkersGo) {
    TemporaryFolder folder;
    DevService service(devserver::ServiceFolders{folder.path() / "data", folder.path() / "bucket"}, databaseKey,
                       devserver::testing::testClock);
    devserver::ConnectionLimits limits;
    // Few workers and a short read limit make the shortage quick to provoke: 32 slow clients
    // compete for 4 workers, and each may spend 300 ms on sending its request.
    limits.workers = 4;
    limits.requestReadMs = 300;
    HttpServer server(service, false, limits);
    const int port = server.start(0);

    // More trickling clients than workers, each sending a byte of a request now and then, until
    // the probe below has its answer (or gives up).
    std::atomic<bool> done{false};
    std::vector<std::thread> tricklers;
    for (int i = 0; i < 32; ++i) {
        tricklers.emplace_back([port, &done] {
            RawClient slow(port);
            // The 49 bytes take about 2.5 seconds at one per 50 ms, far beyond the 300 ms limit.
            // The last header is never finished either, as just more padding follows.
            const std::string request = "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ";
            for (size_t at = 0; !done && at < 10000; ++at) {
                // Sending fails once the server has dropped this client, and the thread then ends
                // by itself.
                if (!slow.send(std::string(1, at < request.size() ? request[at] : 'x'))) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the tricklers take the workers first
    httplib::Client client("127.0.0.1", port);
    // Leaves ample room: if all 32 clients held a worker for the full 300 ms, four at a time, the
    // queue would clear in about 2.4 seconds.
    client.set_read_timeout(20, 0);
    auto probe = client.Get("/probe");
    // Set before joining, or the threads could go on trickling. The joins in turn come before the
    // assertion, because returning from the test with running threads would terminate the program.
    done = true;
    for (auto& trickler : tricklers) trickler.join();
    ASSERT_TRUE(probe) << "every worker was held by a slow client";
    EXPECT_EQ(probe->status, 200);
}

} // namespace
