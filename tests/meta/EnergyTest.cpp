// Energy over wall-clock time: spent units queued 15 minutes apart and coming back at their due
// times, across a closed application, never beyond 5; unlimited energy until its end; the
// countdown text; the three timers armed once each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaFixture.h"
#include "gui/meta/EnergyRules.h"

using meta_test::kMinute;
using meta_test::kStartMillis;
using meta_test::MetaWorld;

namespace {

TEST(EnergyRulesTest, CountdownTextHasBareMinutesAndTwoDigitSeconds) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {900000, "15:00"}, {899999, "14:59"}, {60000, "1:00"}, {59999, "0:59"}, {59000, "0:59"},
        {7000, "0:07"},    {999, "0:00"},     {0, "0:00"},     {-1500, "0:00"}};
    for (const auto& [left, text] : cases) EXPECT_EQ(gui::energy::countdownText(left), text) << left;
}

TEST(EnergyRulesTest, QueueAndDropKeepDueTimesAscendingAndAtMostFive) {
    gui::energy::DueTimes due;
    for (int i = 0; i < 7; ++i) gui::energy::queueSpent(due, 1000);
    EXPECT_EQ(due, (gui::energy::DueTimes{901000, 1801000, 2701000, 3601000, 4501000}));
    EXPECT_EQ(gui::energy::dropDue(due, 1801000), 2);
    EXPECT_EQ(due, (gui::energy::DueTimes{2701000, 3601000, 4501000}));
    gui::energy::dropLatest(due);
    EXPECT_EQ(due, (gui::energy::DueTimes{2701000, 3601000}));
    // The record's list, with a stray entry that is no number.
    nlohmann::json record = {{"energyRegeneration", {5, "x", 9}}, {"energyUnlimit", false}};
    EXPECT_EQ(gui::energy::readDueTimes(record), (gui::energy::DueTimes{5, 9}));
    EXPECT_EQ(gui::energy::readUnlimitEnd(record), std::nullopt);
    record["energyUnlimit"] = 123;
    EXPECT_EQ(gui::energy::readUnlimitEnd(record), 123);
}

class EnergyTest : public ::testing::Test {
protected:
    EnergyTest() {
        energy().showOnButton = [this](const std::string& text) { button = text; };
        energy().showCountdown = [this](const std::string& text) { countdown = text; };
    }
    gui::WIN_Energy& energy() { return world.meta->energy; }
    gui::energy::DueTimes due() const { return gui::energy::readDueTimes(world.record); }

    MetaWorld world;
    std::string button;
    std::string countdown;
};

TEST_F(EnergyTest, ThreeStartsQueueDueTimesAndTheUnitsComeBackFifteenMinutesApart) {
    energy().check();
    EXPECT_EQ(button, "5");
    EXPECT_FALSE(energy().regenerationArmed());
    for (int start = 0; start < 3; ++start) {
        energy().minus(1);
        world.jump(20000); // 20 s between starts
    }
    const std::int64_t first = kStartMillis + 15 * kMinute;
    EXPECT_EQ(due(), (gui::energy::DueTimes{first, first + 15 * kMinute, first + 30 * kMinute}));
    EXPECT_EQ(energy().energy(), 2);
    EXPECT_EQ(energy().energyA() + energy().energyB(), 2);
    EXPECT_EQ(button, "2");
    EXPECT_TRUE(energy().regenerationArmed());
    EXPECT_TRUE(energy().countdownRunning());
    // The countdown ticks each second from the last check; read at 61.5 s after the first
    // start, 838 whole seconds are left to the first due time.
    world.jump(1500);
    EXPECT_EQ(countdown, "13:58");

    // The units come back one by one, each at its due time.
    const std::vector<std::pair<std::int64_t, std::string>> timeline = {
        {first - 1, "2"}, {first, "3"}, {first + 15 * kMinute - 1, "3"}, {first + 15 * kMinute, "4"},
        {first + 30 * kMinute, "5"}};
    for (const auto& [at, shown] : timeline) {
        world.jump(at - world.now());
        EXPECT_EQ(button, shown) << "at +" << (at - kStartMillis) / 1000 << " s";
    }
    EXPECT_TRUE(due().empty());
    EXPECT_FALSE(energy().regenerationArmed());
    EXPECT_FALSE(energy().countdownRunning());
    EXPECT_EQ(countdown, "");
}

TEST_F(EnergyTest, AWinDropsTheLatestDueTimeAndTheCapLosesTheSurplus) {
    energy().check();
    for (int start = 0; start < 3; ++start) energy().minus(1);
    const std::int64_t first = kStartMillis + 15 * kMinute;
    energy().plus(1);
    EXPECT_EQ(due(), (gui::energy::DueTimes{first, first + 15 * kMinute}));
    EXPECT_EQ(energy().energy(), 3);
    // 3 units bought at 4 energy give 5; the surplus is lost.
    energy().plus(1);
    energy().plus(3);
    EXPECT_EQ(energy().energy(), 5);
    EXPECT_TRUE(due().empty());
    EXPECT_EQ(button, "5");
}

TEST_F(EnergyTest, WithFiveDueTimesQueuedMinusQueuesNothingMore) {
    energy().check();
    for (int start = 0; start < 5; ++start) energy().minus(1);
    EXPECT_EQ(due().size(), 5u);
    EXPECT_EQ(energy().energy(), 0);
    const auto queued = due();
    EXPECT_TRUE(energy().isEmpty());
    energy().minus(1);
    EXPECT_EQ(due(), queued);
    world.record["energyUnlimit"] = kStartMillis + kMinute;
    energy().check();
    EXPECT_FALSE(energy().isEmpty());
}

// The record as the application left it, and what the start shows after a time closed.
struct ClosedCase {
    std::vector<std::int64_t> dueMinutes; // due times, in minutes after the close
    std::int64_t closedMinutes;
    std::string shown;
    std::size_t left;
};

TEST_F(EnergyTest, RegenerationRunsOnWhileTheApplicationIsClosed) {
    const std::vector<ClosedCase> cases = {
        {{15, 30, 45, 60}, 120, "5", 0},  // two hours closed with 4 due times: full, no countdown
        {{15, 30, 45, 60}, 31, "3", 2},   // two came back
        {{5, 20, 35, 50, 65}, 0, "0", 5}, // nothing due yet
        {{}, 500, "5", 0},
    };
    for (const auto& c : cases) {
        MetaWorld closed;
        std::string shown;
        closed.meta->energy.showOnButton = [&shown](const std::string& text) { shown = text; };
        gui::energy::DueTimes stored;
        for (std::int64_t m : c.dueMinutes) stored.push_back(kStartMillis - c.closedMinutes * kMinute + m * kMinute);
        gui::energy::writeDueTimes(closed.record, stored);
        closed.meta->energy.check();
        EXPECT_EQ(shown, c.shown) << "closed " << c.closedMinutes << " min";
        EXPECT_EQ(gui::energy::readDueTimes(closed.record).size(), c.left);
        EXPECT_EQ(closed.meta->energy.countdownRunning(), c.left > 0);
        EXPECT_EQ(closed.events.back(), "wrightData"); // the recount is saved
    }
}

// Units spent while the device's clock ran a day ahead, then the clock put right: each unit still
// comes back within its fifteen minutes of the queue, and none comes back early.
TEST_F(EnergyTest, AClockSetBackKeepsEveryUnitWithinItsPlaceInTheQueue) {
    struct Case {
        std::vector<std::int64_t> dueMinutes; // stored due times, in minutes from now
        std::vector<std::int64_t> afterMinutes;
    };
    const std::vector<Case> cases = {
        {{1455, 1470, 1485}, {15, 30, 45}},
        {{5, 1440}, {5, 20}},         // only the later one lies too far ahead
        {{10, 25, 40}, {10, 25, 40}}, // a queue the clock never left is kept as it is
    };
    for (const Case& c : cases) {
        MetaWorld moved;
        std::string shown, shownCountdown;
        moved.meta->energy.showOnButton = [&shown](const std::string& text) { shown = text; };
        moved.meta->energy.showCountdown = [&shownCountdown](const std::string& text) { shownCountdown = text; };
        gui::energy::DueTimes stored, expected;
        for (std::int64_t m : c.dueMinutes) stored.push_back(kStartMillis + m * kMinute);
        for (std::int64_t m : c.afterMinutes) expected.push_back(kStartMillis + m * kMinute);
        gui::energy::writeDueTimes(moved.record, stored);
        moved.meta->energy.check();
        EXPECT_EQ(shown, std::to_string(5 - stored.size())) << "nothing comes back early";
        EXPECT_EQ(gui::energy::readDueTimes(moved.record), expected) << c.dueMinutes.front();
        moved.jump(1000);
        EXPECT_EQ(shownCountdown, gui::energy::countdownText(expected.front() - moved.now()));
    }
}

TEST_F(EnergyTest, UnlimitedShowsInfinityUntilItsEndAndDueTimesPassMeanwhile) {
    energy().check();
    energy().minus(1);
    energy().minus(1);
    world.record["energyUnlimit"] = kStartMillis + 60 * kMinute;
    energy().check();
    EXPECT_TRUE(energy().unlimited);
    EXPECT_EQ(button, "\u221E");
    EXPECT_EQ(countdown, "");
    EXPECT_FALSE(energy().regenerationArmed());
    EXPECT_FALSE(energy().countdownRunning());
    EXPECT_TRUE(energy().unlimitArmed());
    // A win while unlimited still drops the latest due time.
    energy().plus(1);
    EXPECT_EQ(due().size(), 1u);
    EXPECT_EQ(button, "\u221E");

    world.jump(60 * kMinute - 1);
    EXPECT_TRUE(energy().unlimited);
    world.jump(1);
    EXPECT_FALSE(energy().unlimited);
    EXPECT_EQ(world.record["energyUnlimit"], false);
    // The unit due at +15 minutes came back while unlimited ran.
    EXPECT_EQ(button, "5");
    EXPECT_TRUE(due().empty());
}

TEST_F(EnergyTest, AStoredEndThatHasPassedCountsAsLimited) {
    world.record["energyUnlimit"] = kStartMillis - 1;
    gui::energy::writeDueTimes(world.record, {kStartMillis + kMinute});
    energy().check();
    EXPECT_FALSE(energy().unlimited);
    EXPECT_FALSE(energy().unlimitArmed());
    EXPECT_EQ(button, "4");
}

TEST_F(EnergyTest, ChecksNeverArmATimerTwice) {
    energy().check();
    energy().minus(1);
    const std::size_t pending = world.timers.pendingCount();
    for (int i = 0; i < 5; ++i) energy().check();
    EXPECT_EQ(world.timers.pendingCount(), pending);
    world.record["energyUnlimit"] = kStartMillis + kMinute;
    energy().check();
    energy().check();
    EXPECT_EQ(world.timers.pendingCount(), pending - 2 + 1); // countdown and regeneration off, one unlimit
}

} // namespace
