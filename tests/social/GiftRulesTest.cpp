/*
 * Checks the rules for accepting gift requests and for reading and extending the list of
 * invitation rewards. acceptRequests gets the rows and a state holding the time, the earlier gift
 * times, the energy and the rewards already paid, and returns the remaining rows with what to add,
 * delete and remember. Time is a plain number in that state, so a day passes by passing a larger
 * number. Where a test covers two days, the gift times returned by the first call go into the
 * second.
 */
#include <gtest/gtest.h>

#include "internetServices/social/GiftRules.h"

namespace internetServices::social {
namespace {

// In milliseconds, the unit of nowMs and of the stored gift times.
constexpr int64_t kHour = 3600000;
constexpr int64_t kTenAm = 10 * kHour;

// An empty id makes the row a reward, which is known by its friend id because there is no request
// behind it to delete.
SocialRequest row(std::string id, std::string type, std::string friendId = "77", bool tick = true) {
    return {std::move(id), "Ann", std::move(friendId), std::move(type), "", tick};
}

struct AcceptCase {
    const char* label;
    std::vector<SocialRequest> requests;
    AcceptState state;
    std::vector<std::string> kept;     // ids (or friends for rewards) left in the list
    int energyAdded;
    int goldCredited;
    std::vector<std::string> deleted;
    std::vector<std::string> helpSenders;
    AcceptToast toast;
};

// Rewards have no id of their own, so the friend id behind a prefix names them in the expected
// lists.
std::string key(const SocialRequest& r) { return r.id.empty() ? "reward:" + r.friendId : r.id; }

TEST(AcceptRules, Table) {
    // Five gifts are a full day's worth, so one more is refused while these still count.
    const std::vector<int64_t> fiveAtTen(5, kTenAm);
    // Each state reads as time, earlier gift times, energy, unlimited flag and rewards already
    // paid. Energy holds five: starting from 3, two gifts fit and the third stays. In the toast
    // case four old gifts and energy 4 both reach five with the first row, so the second row
    // breaks both limits, and full energy is the one reported.
    const AcceptCase cases[] = {
        {"a gift with energy free and gifts allowed",
         {row("e1", "energy")}, {kTenAm, {}, 2, false, {}}, {}, 1, 0, {"e1"}, {}, AcceptToast::None},
        {"unticked rows stay untouched",
         {row("e1", "energy", "77", false), row("h1", "help", "88", false)}, {kTenAm, {}, 2, false, {}},
         {"e1", "h1"}, 0, 0, {}, {}, AcceptToast::None},
        {"the sixth gift in a day is refused and stays",
         {row("e6", "energy")}, {kTenAm + kHour / 2, fiveAtTen, 0, false, {}}, {"e6"}, 0, 0, {}, {},
         AcceptToast::DailyLimit},
        {"the next day after the first five it is accepted",
         {row("e6", "energy")}, {kTenAm + 24 * kHour + 1, fiveAtTen, 0, false, {}}, {}, 1, 0, {"e6"}, {},
         AcceptToast::None},
        {"exactly 24 hours later the old gifts still count",
         {row("e6", "energy")}, {kTenAm + 24 * kHour, fiveAtTen, 0, false, {}}, {"e6"}, 0, 0, {}, {},
         AcceptToast::DailyLimit},
        {"energy fills up: the third of three at 3 of 5 is refused",
         {row("e1", "energy"), row("e2", "energy"), row("e3", "energy")}, {kTenAm, {}, 3, false, {}},
         {"e3"}, 2, 0, {"e1", "e2"}, {}, AcceptToast::EnergyFull},
        {"unlimited energy refuses gifts",
         {row("e1", "energy")}, {kTenAm, {}, 0, true, {}}, {"e1"}, 0, 0, {}, {}, AcceptToast::EnergyFull},
        {"the first refusal names the toast",
         {row("e1", "energy"), row("e2", "energy")}, {kTenAm, std::vector<int64_t>(4, kTenAm), 4, false, {}},
         {"e2"}, 1, 0, {"e1"}, {}, AcceptToast::EnergyFull},
        {"help requests collect their senders in list order",
         {row("h1", "help", "11"), row("h2", "help", "22")}, {kTenAm, {}, 0, false, {}}, {}, 0, 0,
         {"h1", "h2"}, {"11", "22"}, AcceptToast::None},
        {"one invitation reward of three pays one gold",
         {row("", "invite_reward", "1"), row("", "invite_reward", "2", false), row("", "invite_reward", "3", false)},
         {kTenAm, {}, 0, false, {}}, {"reward:2", "reward:3"}, 0, 1, {}, {}, AcceptToast::None},
        {"a reward read twice is paid once",
         {row("", "invite_reward", "1"), row("", "invite_reward", "1")}, {kTenAm, {}, 0, false, {}}, {}, 0, 1,
         {}, {}, AcceptToast::None},
        {"a reward paid before in this run is not paid again",
         {row("", "invite_reward", "1")}, {kTenAm, {}, 0, false, {"1"}}, {}, 0, 0, {}, {}, AcceptToast::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto out = acceptRequests(c.requests, c.state);
        std::vector<std::string> kept;
        for (const auto& r : out.requests) kept.push_back(key(r));
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(out.energyAdded, c.energyAdded);
        EXPECT_EQ(out.goldCredited, c.goldCredited);
        EXPECT_EQ(out.deleteRequests, c.deleted);
        EXPECT_EQ(out.helpSenders, c.helpSenders);
        EXPECT_EQ(out.toast, c.toast);
        // The record must hold the gifts that still count plus one per gift accepted now. The
        // refused sixth gift gives 5 + 0, and the same gift a day and a millisecond later gives 0
        // + 1.
        EXPECT_EQ(out.socialGifts.size(), recentGifts(c.state.socialGifts, c.state.nowMs).size() + c.energyAdded);
    }
}

TEST(AcceptRules, ClearsTheRewardNodeAndRemembersThePaidReward) {
    const auto out = acceptRequests({row("", "invite_reward", "5")}, {kTenAm, {}, 0, false, {}});
    EXPECT_TRUE(out.clearRewardNode);
    EXPECT_EQ(out.paidRewards, std::set<std::string>{"5"});
    // Accepting energy alone must leave the reward node untouched.
    EXPECT_FALSE(acceptRequests({row("e1", "energy")}, {kTenAm, {}, 0, false, {}}).clearRewardNode);
}

TEST(AcceptRules, DropsOnlyGiftsOlderThanADayFromTheFront) {
    // The cut-off is the present time less 24 hours, here exactly kTenAm. A gift stamped at the
    // cut-off still counts, and those stamped 1 and 2 are dropped.
    EXPECT_EQ(recentGifts({1, 2, kTenAm, kTenAm + 5}, kTenAm + 24 * kHour), (std::vector<int64_t>{kTenAm, kTenAm + 5}));
    EXPECT_TRUE(recentGifts({}, kTenAm).empty());
}

// Gifts taken while the device's clock ran three days ahead, the clock then put right: they count
// as taken now, so the daily limit holds for one day from here and not for four.
TEST(AcceptRules, GiftsStampedAheadOfTheClockCountForOneDayAtMost) {
    const std::vector<int64_t> ahead(5, kTenAm + 72 * kHour);
    // A stamp later than the present is pulled back to the present: hour 82 becomes hour 10.
    EXPECT_EQ(recentGifts(ahead, kTenAm), std::vector<int64_t>(5, kTenAm));
    const auto refused = acceptRequests({row("e6", "energy")}, {kTenAm, ahead, 0, false, {}});
    EXPECT_EQ(refused.toast, AcceptToast::DailyLimit);
    EXPECT_EQ(refused.socialGifts, std::vector<int64_t>(5, kTenAm)) << "the record keeps them as taken now";
    // The corrected times go back in, and a millisecond past 24 hours all five have expired. With
    // the stamps left at hour 82, the gift would still be refused here, at hour 34.
    const auto nextDay = acceptRequests({row("e6", "energy")}, {kTenAm + 24 * kHour + 1, refused.socialGifts, 0, false, {}});
    EXPECT_EQ(nextDay.energyAdded, 1);
}

// A bad entry is skipped by itself and the rest are kept, and a repeated id counts once at its
// first place. An id may also be a string of digits. Text that does not parse, or that holds
// neither a list nor an object, gives no ids and must not throw.
TEST(InvitationRewards, ReadsTheNodeAsAJsonListOrObject) {
    const struct {
        const char* text;
        std::vector<int64_t> ids;
    } cases[] = {
        {"[11,22]", {11, 22}},
        {R"({"0":11,"1":22})", {11, 22}},
        {R"(["10212345678901234",22])", {10212345678901234, 22}},
        {"[11,11,22]", {11, 22}},
        {R"([11,"x",-3,null,{"a":1},33])", {11, 33}},
        {"null", {}},
        {"", {}},
        {"[11,2", {}},
        {"42", {}},
        {R"("11,22")", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readInvitationRewards(c.text), c.ids) << c.text;
}

// The result is an object even when the node was a list. Entries 0 and 1 put the new id under key
// 2, an empty node starts at 0, and an id that is already there adds nothing.
TEST(InvitationRewards, AddsTheOwnIdUnderTheNextKeyOnce) {
    EXPECT_EQ(invitationRewardObject("null", 7), (nlohmann::json{{"0", 7}}));
    EXPECT_EQ(invitationRewardObject("[11,22]", 7), (nlohmann::json{{"0", 11}, {"1", 22}, {"2", 7}}));
    EXPECT_EQ(invitationRewardObject(R"({"0":11,"1":7})", 7), (nlohmann::json{{"0", 11}, {"1", 7}}));
}

} // namespace
} // namespace internetServices::social
