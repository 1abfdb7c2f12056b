// The split counter, the three wallets and their update after every change: the resource bar
// button, the balance bar, the field of `payInfo`, then `savePayInfo`; loading from `payInfo`;
// the key wallet's refusal; counts given as texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "gui/meta/CountText.h"
#include "gui/meta/SplitCounter.h"

using meta_test::MetaWorld;

namespace {

TEST(SplitCounterTest, UnitsSplitByTheirOwnDrawAndTheSumIsTheBalance) {
    platform::Random stream(7);
    platform::Random replay(7);
    gui::SplitCounter counter;
    counter.credit(200, stream);
    int toA = 0;
    for (int i = 0; i < 200; ++i) toA += replay.nextDouble() >= 0.5 ? 1 : 0;
    EXPECT_EQ(counter.A, toA);
    EXPECT_EQ(counter.B, 200 - toA);
    EXPECT_GT(counter.A, 0);
    EXPECT_GT(counter.B, 0);

    counter.debit(150, stream);
    int fromA = 0;
    for (int i = 0; i < 150; ++i) fromA += replay.nextDouble() >= 0.5 ? 1 : 0;
    EXPECT_EQ(counter.A, toA - fromA);
    EXPECT_EQ(counter.balance(), 50);

    // A half may go below zero by itself; only the sum counts.
    gui::SplitCounter small;
    platform::Random draws(3);
    small.credit(1, draws);
    small.debit(40, draws);
    EXPECT_EQ(small.balance(), -39);
    EXPECT_TRUE(small.A < 0 || small.B < 0);

    // Nothing, or less than nothing, moves no unit and draws nothing.
    platform::Random untouched(9);
    const platform::Random before = untouched;
    small.credit(0, untouched);
    small.debit(-3, untouched);
    EXPECT_EQ(untouched, before);
}

// How many values a call took from the stream, found by replaying a copy; -1 past `limit`.
int drawsTaken(platform::Random before, const platform::Random& after, int limit) {
    for (int n = 0; n <= limit; ++n, before.nextU64()) {
        if (before == after) return n;
    }
    return -1;
}

TEST(SplitCounterTest, LargeAmountsSplitWithABoundedNumberOfDraws) {
    for (const int n : {100000, 100000000, 2147483647}) {
        platform::Random stream(11);
        const platform::Random start = stream;
        gui::SplitCounter counter;
        counter.credit(n, stream);
        EXPECT_EQ(counter.balance(), n);
        EXPECT_NE(drawsTaken(start, stream, 2000), -1) << n << ": the draws grow with the amount";
        // Both halves take about half; the split stays a random one.
        EXPECT_LT(std::abs(counter.A - n / 2), n / 50) << n;

        const platform::Random beforeDebit = stream;
        counter.debit(n, stream);
        EXPECT_EQ(counter.balance(), 0);
        EXPECT_NE(drawsTaken(beforeDebit, stream, 2000), -1) << n;
    }
    // Halves near their limit keep an exact sum instead of wrapping around.
    platform::Random stream(5);
    gui::SplitCounter full;
    full.credit(2147483647, stream);
    full.credit(2147483647, stream);
    EXPECT_EQ(full.balance(), 2LL * 2147483647);
}

TEST(CountTextTest, ReadsWholeNumbersAndRefusesTheRest) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"7", 7},           {" 120 ", 120},      {"+5", 5},          {"-3", -3},
        {"", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt}, {"1.5", std::nullopt},
        {"99999999999", std::nullopt}, {" ", std::nullopt}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(gui::readCount(text), expected) << "'" << text << "'";
    EXPECT_EQ(gui::leadingCount("1 \u0447."), 1);
    EXPECT_EQ(gui::leadingCount("24 \u0447."), 24);
    EXPECT_EQ(gui::leadingCount("\u0447."), std::nullopt);
}

class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        auto trace = [this](const char* name) {
            return [this, name](const std::string& text) { world.events.push_back(std::string(name) + " " + text); };
        };
        // Stand-ins for the resource bar's buttons and the balance bar.
        meta().gameCoins.wallet.outputs.showOnButton = trace("coinsButton");
        meta().premCoins.wallet.outputs.showOnButton = trace("goldButton");
        meta().lottery.wallet.outputs.showOnButton = trace("keysButton");
        meta().gameCoins.wallet.outputs.refreshBalanceBar = [this] { world.events.push_back("balanceBar"); };
        meta().premCoins.wallet.outputs.refreshBalanceBar = [this] { world.events.push_back("balanceBar"); };
    }
    gui::MetaGame& meta() { return *world.meta; }

    MetaWorld world;
};

TEST_F(WalletTest, EveryChangeRunsTheUpdateInOrder) {
    meta().gameCoins.plus(50);
    meta().premCoins.minus(4);
    meta().lottery.keysPlus(0);
    const std::vector<std::string> expected = {
        "coinsButton 1050",
        "balanceBar",
        "savePayInfo " + nlohmann::json({{"boosters", {3, 3, 3, 3, 3}}, {"gameCoins", 1050}, {"keys", 5}, {"premCoins", 10}}).dump(),
        "goldButton 6",
        "balanceBar",
        "savePayInfo " + nlohmann::json({{"boosters", {3, 3, 3, 3, 3}}, {"gameCoins", 1050}, {"keys", 5}, {"premCoins", 6}}).dump(),
        // Keys have no balance bar; a credit of 0 still runs the update.
        "keysButton 5",
        "savePayInfo " + nlohmann::json({{"boosters", {3, 3, 3, 3, 3}}, {"gameCoins", 1050}, {"keys", 5}, {"premCoins", 6}}).dump(),
    };
    EXPECT_EQ(world.events, expected);
    EXPECT_EQ(meta().gameCoins.gameCoinsA() + meta().gameCoins.gameCoinsB(), 1050);
    EXPECT_EQ(meta().premCoins.premCoinsA() + meta().premCoins.premCoinsB(), 6);
}

TEST_F(WalletTest, LoadingCreditsTheStoredBalanceExactlyWhateverTheSplit) {
    world.record["payInfo"] = {{"premCoins", 37}, {"gameCoins", 4321}, {"keys", 0}};
    for (auto* wallet : {&meta().premCoins.wallet, &meta().gameCoins.wallet, &meta().lottery.wallet}) wallet->load();
    EXPECT_EQ(meta().premCoins.wallet.balance(), 37);
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 4321);
    EXPECT_EQ(meta().lottery.wallet.balance(), 0);
    EXPECT_NE(meta().gameCoins.gameCoinsA(), 0);
    EXPECT_NE(meta().gameCoins.gameCoinsB(), 0);
    // One send of payInfo per wallet.
    EXPECT_EQ(std::count_if(world.events.begin(), world.events.end(),
                            [](const std::string& e) { return e.rfind("savePayInfo", 0) == 0; }),
              3);
}

TEST_F(WalletTest, ACreditBeforeTheBarIsBuiltIsNeitherLostNorCountedTwice) {
    // Free gold answered before the resource bar loaded the wallets.
    meta().premCoins.plus(7);
    EXPECT_EQ(world.record["payInfo"]["premCoins"], 17);
    meta().premCoins.wallet.load();
    EXPECT_EQ(meta().premCoins.wallet.balance(), 17);
    EXPECT_EQ(world.record["payInfo"]["premCoins"], 17);
    // A record without the field starts from the wallet's default.
    world.record["payInfo"].erase("keys");
    meta().lottery.keysPlus(1);
    EXPECT_EQ(world.record["payInfo"]["keys"], 6);
}

TEST_F(WalletTest, GoldGivenAsTextIsReadAsAWholeNumberAndANonNumberIsRefused) {
    EXPECT_TRUE(meta().premCoins.plus(std::string_view("15")));
    EXPECT_EQ(meta().premCoins.wallet.balance(), 25);
    world.events.clear();
    EXPECT_FALSE(meta().premCoins.plus(std::string_view("lots")));
    EXPECT_FALSE(meta().premCoins.plus(std::string_view("")));
    EXPECT_EQ(meta().premCoins.wallet.balance(), 25);
    EXPECT_TRUE(world.events.empty()); // nothing saved or sent
    ASSERT_FALSE(world.logLines.empty());
    EXPECT_NE(world.logLines.back().find("no whole number"), std::string::npos);
}

TEST_F(WalletTest, KeysMinusRefusesWhenShortAndOtherwiseRunsTheResultBeforeTheUpdate) {
    int results = 0;
    // Exactly the balance succeeds and leaves none.
    EXPECT_TRUE(meta().lottery.keysMinus(5, [&] {
        results++;
        world.events.push_back("result");
    }));
    EXPECT_EQ(meta().lottery.wallet.balance(), 0);
    ASSERT_GE(world.events.size(), 3u);
    EXPECT_EQ(world.events[0], "result");
    EXPECT_EQ(world.events[1], "keysButton 0");

    world.events.clear();
    EXPECT_FALSE(meta().lottery.keysMinus(1, [&] { results++; }));
    EXPECT_EQ(results, 1);
    EXPECT_EQ(meta().lottery.wallet.balance(), 0);
    EXPECT_TRUE(world.events.empty());
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "message");
    EXPECT_EQ(world.gui->messages.shownKind(), gui::MessageKind::Toast);
    EXPECT_EQ(world.messageText(), "YOU HAVE RUN OUT OF KEYS|");
}

} // namespace
