// Screen routing: the dispatch per screen name, the back key's debounce and the separate locks.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gui/NativeFunctions.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"

using gui::NativeFunctions;

namespace {

// Drives a NativeFunctions on a virtual clock, so a debounce runs out only when wait() moves the
// time on. The constructor gives each screen name a close operation that counts its calls in
// closed, then calls init(), without which the back key would close nothing. Tests set curScreen,
// send a key and read the counts.
class RoutingTest : public ::testing::Test {
protected:
    RoutingTest() {
        for (const char* screen : kScreens) {
            native.setCloseOperation(screen, [this, screen] { closed[screen]++; });
        }
        native.init();
    }

    // The clock moves first and the queue is updated after it, so timers that came due within the
    // step are seen in this same call.
    void wait(double seconds) {
        clock.advance(seconds);
        timers.update();
    }

    static constexpr const char* kScreens[] = {"menu",   "map",   "level",   "preWin",  "winWin", "loseWin",
                                               "settings", "social", "daily", "energy", "lottery", "game",
                                               "prem",   "shop",  "locations", "helper", "boosters", "comics",
                                               "facebook", "message"};

    // Declared in order of dependence: timers takes the clock and native takes timers, so each is
    // built before its user and destroyed after it.
    platform::Clock clock = platform::Clock::virtualAt(0);
    platform::TimerQueue timers{clock};
    NativeFunctions native{timers};
    std::map<std::string, int> closed;
};

TEST_F(RoutingTest, TheBackKeyClosesTheForemostScreenByItsName) {
    for (const char* screen : kScreens) {
        closed.clear();
        native.curScreen = screen;
        EXPECT_TRUE(native.onKey(NativeFunctions::kBackKeyCode));
        EXPECT_EQ(closed[screen], 1) << screen;
        // The lookup above adds a zero entry if the row never ran, so the count catches a missing
        // call and this size catches a call to another row.
        EXPECT_EQ(closed.size(), 1u) << screen;
        // Lets the debounce run out, or the next screen's key would be ignored.
        wait(0.5);
    }
}

TEST_F(RoutingTest, NamesWithoutARowCallNothing) {
    for (const char* screen : {"", "question", "no such screen"}) {
        closed.clear();
        native.curScreen = screen;
        native.onBackKey();
        EXPECT_TRUE(closed.empty()) << "'" << screen << "'";
        wait(0.5);
    }
}

TEST_F(RoutingTest, OtherKeysAreNotHandled) {
    native.curScreen = "map";
    EXPECT_FALSE(native.onKey(27));
    EXPECT_TRUE(closed.empty());
}

TEST_F(RoutingTest, ABackKeyWithin500MsOfTheLastIsIgnored) {
    native.curScreen = "map";
    native.onBackKey();
    wait(0.3);
    native.onBackKey();
    EXPECT_EQ(closed["map"], 1);
    EXPECT_TRUE(native.isAnimate());
    // 0.3 + 0.2 reaches 0.5 s after the first key. The ignored key at 0.3 did not restart the
    // period, or the lock would hold until 0.8.
    wait(0.2);
    EXPECT_FALSE(native.isAnimate());
    native.onBackKey();
    EXPECT_EQ(closed["map"], 2);
}

TEST_F(RoutingTest, BeforeInitTheBackKeyDoesNothing) {
    NativeFunctions fresh(timers);
    fresh.setCloseOperation("map", [this] { closed["map"]++; });
    fresh.curScreen = "map";
    EXPECT_TRUE(fresh.onKey(NativeFunctions::kBackKeyCode)); // still swallowed
    EXPECT_TRUE(closed.empty());
}

TEST_F(RoutingTest, EachLockRefusesTheBackKeyAndNoneEndsAnother) {
    native.curScreen = "map";
    auto firstSlide = native.locks().holdSlide();
    auto secondSlide = native.locks().holdSlide(); // a hand-over: one slides out, the next in
    auto scene = native.locks().holdSceneChange();

    // Pressed with two slides and the scene held, then one slide and the scene, then one slide
    // alone: a single remaining hold is enough to refuse.
    native.onBackKey();
    firstSlide->release();
    native.onBackKey();
    scene->release();
    native.onBackKey();
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(native.locks().slides(), 1);

    // A debounce that runs out while a slide still holds does not free the back key.
    secondSlide->release();
    // Accepted without a wait, so the three refused keys started no debounce. This one does, and
    // late is taken while it runs.
    native.onBackKey();
    EXPECT_EQ(closed["map"], 1);
    auto late = native.locks().holdSlide();
    wait(0.5);
    EXPECT_FALSE(native.locks().debounce());
    native.onBackKey();
    EXPECT_EQ(closed["map"], 1);
    late.reset(); // a hold that goes away (a stopped tween drops it) lets go as well
    native.onBackKey();
    EXPECT_EQ(closed["map"], 2);
}

TEST_F(RoutingTest, ReleasingTwiceCountsOnce) {
    auto a = native.locks().holdSlide();
    auto b = native.locks().holdSlide();
    a->release();
    a->release();
    // Dropping a hold that was already released must not count again: the slides go from 2 to 1
    // and b still holds.
    a.reset();
    EXPECT_EQ(native.locks().slides(), 1);
    EXPECT_TRUE(native.isAnimate());
}

TEST_F(RoutingTest, TheBannerClosesBeforeTheRowRuns) {
    std::string order;
    native.setBannerCloser([&order] { order += "banner,"; });
    native.setCloseOperation("shop", [&order] { order += "shop"; });
    native.curScreen = "shop";
    native.closeWindow();
    EXPECT_EQ(order, "banner,shop");
}

TEST_F(RoutingTest, ARowMayReplaceItselfWhileRunning) {
    int second = 0;
    native.setCloseOperation("daily", [this, &second] {
        // Overwrites the entry this callback was called from, while it still runs. The first
        // closeWindow() only swaps the row; the second runs the replacement and makes second 1.
        native.setCloseOperation("daily", [&second] { ++second; });
    });
    native.curScreen = "daily";
    native.closeWindow();
    native.closeWindow();
    EXPECT_EQ(second, 1);
}

} // namespace
