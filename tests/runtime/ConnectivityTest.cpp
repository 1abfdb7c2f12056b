#include "platform/runtime/Clock.h"
#include "platform/runtime/Connectivity.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/TimerQueue.h"

#include "runtime/LoopbackServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using platform::Clock;
using platform::Connectivity;
using platform::Http;
using platform::Log;
using platform::LogLevel;
using platform::TimerQueue;
using ::testing::ElementsAre;

namespace {

// A probe page whose health the test switches, a monitor on virtual time.
struct ConnectivityFixture : ::testing::Test {
    LoopbackServer loopback;
    std::atomic<int> probeStatus{200};
    std::atomic<int> probes{0};
    Log log;
    Http http{log};
    Clock clock = Clock::virtualAt(0);
    TimerQueue timers{clock};
    std::vector<bool> reports;

    ConnectivityFixture() {
        log.setMinimumLevel(LogLevel::Error);
        loopback.server.Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
            ++probes;
            res.status = probeStatus.load();
            res.set_content("ok", "text/plain");
        });
        loopback.server.Get("/slow-probe", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("ok", "text/plain");
        });
        loopback.start();
    }

    // One probe period: step the clock, fire the timer, wait for the answer.
    void period(Connectivity& monitor) {
        const int before = probes.load();
        clock.advance(monitor.interval());
        timers.update();
        ASSERT_TRUE(pumpUntil(http, [&] { return probes.load() > before && http.activeCount() == 0; }));
    }
    auto recorder() {
        return [this](bool reachable) { reports.push_back(reachable); };
    }
};

} // namespace

TEST_F(ConnectivityFixture, ReportsTheStateAtStartAndThenOnlyChanges) {
    Connectivity monitor(http, timers, loopback.url("/probe"));
    monitor.setInterval(3);
    monitor.start(recorder());
    ASSERT_TRUE(pumpUntil(http, [&] { return !reports.empty(); }));
    EXPECT_THAT(reports, ElementsAre(true));
    EXPECT_EQ(monitor.state(), true);

    period(monitor);
    period(monitor); // still reachable: no report
    EXPECT_THAT(reports, ElementsAre(true));

    probeStatus = 503;
    period(monitor);
    period(monitor);
    EXPECT_THAT(reports, ElementsAre(true, false));
    EXPECT_EQ(monitor.state(), false);

    probeStatus = 204;
    period(monitor);
    EXPECT_THAT(reports, ElementsAre(true, false, true));
    EXPECT_EQ(probes.load(), 6);
}

TEST_F(ConnectivityFixture, ProbesFollowTheClock) {
    Connectivity monitor(http, timers, loopback.url("/probe"));
    monitor.setInterval(2);
    monitor.start(recorder());
    ASSERT_TRUE(pumpUntil(http, [&] { return !reports.empty(); }));
    clock.advance(1.9);
    timers.update();
    http.poll(50);
    EXPECT_EQ(probes.load(), 1); // not yet due
    clock.advance(0.1);
    timers.update();
    ASSERT_TRUE(pumpUntil(http, [&] { return probes.load() == 2 && http.activeCount() == 0; }));
}

// The probe's interval runs on the game's clock, while its answer comes in real time: a machine
// under load or a slow line answers later than one interval, and that is still an answer.
TEST_F(ConnectivityFixture, AProbeAnsweredLaterThanItsIntervalStillReportsOnline) {
    Connectivity monitor(http, timers, loopback.url("/slow-probe"));
    monitor.setInterval(1);
    monitor.start(recorder());
    ASSERT_TRUE(pumpUntil(http, [&] { return !reports.empty(); }, 20));
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(ConnectivityFixture, UnreachableServerReportsOffline) {
    Connectivity monitor(http, timers, "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/probe");
    monitor.start(recorder());
    ASSERT_TRUE(pumpUntil(http, [&] { return !reports.empty(); }));
    EXPECT_THAT(reports, ElementsAre(false));
}

TEST_F(ConnectivityFixture, NoProbeAddressMeansOfflineReportedOnce) {
    Connectivity monitor(http, timers, "");
    monitor.start(recorder());
    EXPECT_TRUE(reports.empty()); // reported from the timer queue, not from inside start()
    timers.update();
    clock.advance(60);
    timers.update();
    EXPECT_THAT(reports, ElementsAre(false));
    EXPECT_EQ(probes.load(), 0);
}

TEST_F(ConnectivityFixture, StoppedMonitorReportsNothing) {
    {
        Connectivity monitor(http, timers, loopback.url("/probe"));
        monitor.start(recorder());
        monitor.stop();
        EXPECT_FALSE(monitor.isRunning());
        clock.advance(30);
        timers.update();
        http.poll(50);
    }
    // A monitor destroyed with a probe in flight leaves nothing behind to call it.
    {
        Connectivity monitor(http, timers, loopback.url("/probe"));
        monitor.start(recorder());
    }
    EXPECT_TRUE(pumpUntil(http, [&] { return http.activeCount() == 0; }));
    clock.advance(30);
    timers.update();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(timers.pendingCount(), 0u);
    EXPECT_THROW(Connectivity(http, timers, "").setInterval(0), std::invalid_argument);
}
