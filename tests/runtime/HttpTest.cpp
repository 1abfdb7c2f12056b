/*
 * Drives the HTTP client against a live loopback server and checks what reaches its callbacks.
 * Tests mostly queue requests through send, which ties both callbacks to one Answer kept in the
 * fixture, and then call finish, which polls until the client has no active request left.
 * Callbacks run inside polling, so an Answer holds its zero values until then and is examined
 * afterwards. The tests that need raw bytes, a request id, callbacks that make requests or a
 * second client call the client directly.
 */
#include "platform/runtime/Http.h"
#include "platform/runtime/Log.h"

#include "runtime/LoopbackServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

using platform::Http;
using platform::HttpRequest;
using platform::Log;
using platform::LogLevel;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Status 0 and an empty error mean that callback has not run. Both callbacks add to calls, so 1
// means exactly one of them ran, once.
struct Answer {
    int status = 0;
    std::string body;
    std::string error;
    int calls = 0;
};

// A loopback server that echoes what it received, a client, and the answers.
struct HttpFixture : ::testing::Test {
    LoopbackServer loopback;
    Log log;
    std::vector<std::string> logLines;
    // Built from log, so it must be declared after it; members die in reverse order, which also
    // ends the client before the log and the server.
    Http http{log};

    HttpFixture() {
        log.setSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
        // The report shows the request as the server saw it, for example "POST /echo [[1,2]]
        // type=application/json extra=1". A missing Content-Type reads "none", which exposes a
        // header the client adds unasked.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            std::string report = req.method + " " + req.path + " [" + req.body + "]";
            report += " type=" + (req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "none");
            if (req.has_header("X-Extra")) report += " extra=" + req.get_header_value("X-Extra");
            res.set_content(report, "text/plain");
        };
        loopback.server.Get("/echo", echo);
        loopback.server.Put("/echo", echo);
        loopback.server.Post("/echo", echo);
        loopback.server.Delete("/echo", echo);
        loopback.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("null", "application/json");
        });
        loopback.server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length keeps the leading zero byte, where a plain C string would end at
            // once. Six bytes run from 00 to the "i"; the space also ends the hex escape before
            // it.
            res.set_content(std::string("\x00\x01\xff zip", 6), "application/octet-stream");
        });
        // Answers after a pause of real time, the milliseconds given as the query "ms".
        loopback.server.Get("/late", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.get_param_value("ms"))));
            res.set_content("late", "text/plain");
        });
        // Comes after the routes are set, and before any url() call, because the port is known
        // only once start has bound it.
        loopback.start();
    }

    // The callbacks and the caller hold references into answers. A deque keeps references valid
    // when elements are added at its end, so several requests can be in flight; a vector could
    // move its elements and leave them dangling.
    Answer& send(HttpRequest request) {
        answers.emplace_back();
        Answer& a = answers.back();
        http.request(
            std::move(request),
            [&a](int status, const std::vector<uint8_t>& body) {
                a.status = status;
                a.body = platform::bodyText(body);
                ++a.calls;
            },
            [&a](const std::string& message) {
                a.error = message;
                ++a.calls;
            });
        return a;
    }
    // False means requests were still active after pumpUntil's default five seconds, so callers
    // assert it before reading answers.
    bool finish() {
        return pumpUntil(http, [this] { return http.activeCount() == 0; });
    }

    std::deque<Answer> answers;
};

} // namespace

TEST_F(HttpFixture, MethodsCarryTheirBodiesAndOnlyTheHeadersAsked) {
    // The body given here must not be sent: the echo shows empty brackets.
    Answer& get = send({"GET", loopback.url("/echo"), {}, "ignored", 0});
    Answer& put = send({"PUT", loopback.url("/echo"), {}, R"({"maxLvl":12})", 0});
    Answer& post = send({"POST", loopback.url("/echo"), {{"Content-Type", "application/json"}, {"X-Extra", "1"}},
                         R"([1,2])", 0});
    Answer& del = send({"DELETE", loopback.url("/echo"), {}, "", 0});
    ASSERT_TRUE(finish());
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, "GET /echo [] type=none");
    EXPECT_EQ(put.body, R"(PUT /echo [{"maxLvl":12}] type=none)");
    EXPECT_EQ(post.body, "POST /echo [[1,2]] type=application/json extra=1");
    EXPECT_EQ(del.body, "DELETE /echo [] type=none");
    for (const Answer* a : {&get, &put, &post, &del}) EXPECT_EQ(a->calls, 1);
}

// A 404 is a completed exchange, so it comes through the status callback and error stays empty;
// the error callback is for requests that get no answer.
TEST_F(HttpFixture, ErrorStatusIsAnAnswerWithItsBody) {
    Answer& a = send({"GET", loopback.url("/missing"), {}, "", 0});
    ASSERT_TRUE(finish());
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(a.body, "null");
    EXPECT_TRUE(a.error.empty());
}

TEST_F(HttpFixture, BinaryBodiesArriveWhole) {
    std::vector<uint8_t> received;
    // Compares raw bytes, so it bypasses send, whose Answer keeps the body as text.
    http.request({"GET", loopback.url("/binary"), {}, "", 0},
                 [&](int, const std::vector<uint8_t>& body) { received = body; });
    ASSERT_TRUE(finish());
    EXPECT_EQ(received, (std::vector<uint8_t>{0, 1, 0xff, ' ', 'z', 'i'}));
}

TEST_F(HttpFixture, CallbacksRunOnlyInsidePoll) {
    // This method is refused without an answer from the server, yet its error must wait for a poll
    // just like a real reply.
    Answer& bad = send({"PATCH", loopback.url("/echo"), {}, "", 0});
    Answer& good = send({"GET", loopback.url("/echo"), {}, "", 0});
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the server has answered by now
    EXPECT_EQ(bad.calls, 0);
    EXPECT_EQ(good.calls, 0);
    ASSERT_TRUE(finish());
    EXPECT_THAT(bad.error, HasSubstr("unsupported HTTP method \"PATCH\""));
    EXPECT_EQ(good.status, 200);
}

TEST_F(HttpFixture, RefusedConnectionCallsOnErrorWithoutLeakingTheToken) {
    const std::string url = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/u/1.json?auth=SECRETTOKEN";
    Answer& a = send({"GET", url, {}, "", 0});
    ASSERT_TRUE(finish());
    EXPECT_EQ(a.calls, 1);
    // Still the initial value, as only the error callback ran.
    EXPECT_EQ(a.status, 0);
    EXPECT_FALSE(a.error.empty());
    EXPECT_THAT(a.error, Not(HasSubstr("SECRETTOKEN")));
    // Without a logged line the loop below would pass without checking anything.
    ASSERT_FALSE(logLines.empty());
    for (const std::string& line : logLines) EXPECT_THAT(line, Not(HasSubstr("SECRETTOKEN")));
}

TEST_F(HttpFixture, CancelledRequestsNeverCallBack) {
    int calls = 0;
    const auto id = http.request({"GET", loopback.url("/echo"), {}, "", 0}, [&](int, const auto&) { ++calls; },
                                 [&](const std::string&) { ++calls; });
    EXPECT_TRUE(http.cancel(id));
    // The id is no longer pending after the first cancel, so a second one reports false.
    EXPECT_FALSE(http.cancel(id));
    // Gives finish something to poll for. With the cancelled request alone the active count could
    // already be zero and finish would return without a poll, proving nothing.
    Answer& other = send({"GET", loopback.url("/echo"), {}, "", 0});
    ASSERT_TRUE(finish());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other.status, 200);
}

TEST_F(HttpFixture, CallbacksMayStartAndCancelRequests) {
    // Requests that cannot start finish at once, so both are called back in the
    // same poll, in the order they were made: the first cancels the second.
    std::vector<std::string> order;
    // Captured by reference: the first callback reads it during the poll, by which time the second
    // request has filled it in.
    platform::HttpRequestId second = 0;
    http.request({"PATCH", loopback.url("/echo"), {}, "", 0}, {}, [&](const std::string&) {
        order.push_back("first");
        EXPECT_TRUE(http.cancel(second));
        // A request made inside a callback counts as active, so finish keeps polling until "third"
        // is recorded.
        http.request({"GET", loopback.url("/echo"), {}, "", 0}, [&](int, const auto&) { order.push_back("third"); });
    });
    second = http.request({"PATCH", loopback.url("/echo"), {}, "", 0}, {},
                          [&](const std::string&) { order.push_back("second"); });
    ASSERT_TRUE(finish());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
}

// The library loads at the first request: a client polled before it has sent anything has
// nothing to do and does not wait; its first request still goes out and is answered.
TEST_F(HttpFixture, PollsBeforeTheFirstRequestDoNothingAndTheFirstRequestIsAnswered) {
    Http fresh(log);
    fresh.poll(0);
    fresh.poll(1000); // with nothing in flight it returns at once
    EXPECT_EQ(fresh.activeCount(), 0u);
    Answer answer;
    fresh.request({"GET", loopback.url("/echo"), {}, "", 0}, [&answer](int status, const std::vector<uint8_t>&) {
        answer.status = status;
        ++answer.calls;
    });
    ASSERT_TRUE(pumpUntil(fresh, [&fresh] { return fresh.activeCount() == 0; }));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.status, 200);
}

// A run on virtual time waits once a frame for the answers to the requests made before it, so an
// answer arrives at the same frame however long the server takes; one that outlasts the limit
// is left to later polls and still answered.
TEST_F(HttpFixture, PollUntilAnsweredWaitsForTheAnswersInFlightUpToItsLimit) {
    Answer& late = send({"GET", loopback.url("/late?ms=120"), {}, {}, 0});
    // The 120 ms pause is well within the limit, so this single call must deliver the answer
    // without finish.
    http.pollUntilAnswered(5000);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(late.body, "late");

    // Three seconds outlast the one-second limit below, but leave about two for finish, within its
    // five.
    Answer& stalled = send({"GET", loopback.url("/late?ms=3000"), {}, {}, 0});
    Answer& prompt = send({"GET", loopback.url("/echo"), {}, {}, 0});
    http.pollUntilAnswered(1000);
    EXPECT_EQ(stalled.calls, 0) << "the server holds its answer longer than the limit";
    EXPECT_EQ(prompt.calls, 1) << "a prompt answer beside it is not held back";
    ASSERT_TRUE(finish());
    EXPECT_EQ(stalled.body, "late");
}
