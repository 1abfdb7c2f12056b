// The booster stock in the player record: spending takes one off what is stored (not a
// cached count), never below 0, every change is saved, a damaged list is mended, and a bar
// built later (a restart) reads what the last one left.

#include "core/level/BoosterStock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace core {
namespace {

TEST(BoosterStock, SpendingDecrementsTheStoredCountAndStopsAtZero) {
    nlohmann::json payInfo = {{"boosters", {1, 0, 3, 3, 3}}};
    int saves = 0;
    BoosterStock stock(payInfo, [&] { ++saves; });
    EXPECT_TRUE(stock.spend(0));
    EXPECT_EQ(payInfo["boosters"][0], 0);
    EXPECT_FALSE(stock.spend(0));
    EXPECT_FALSE(stock.spend(1));
    EXPECT_EQ(payInfo["boosters"], nlohmann::json({0, 0, 3, 3, 3}));
    EXPECT_EQ(saves, 1);

    // A purchase elsewhere changed the record after the bar was built: the next use takes one
    // off the stored five, not off a count the button kept.
    payInfo["boosters"][2] = 5;
    EXPECT_TRUE(stock.spend(2));
    EXPECT_EQ(payInfo["boosters"][2], 4);
    EXPECT_EQ(stock.amount(2), 4);
}

TEST(BoosterStock, AddingRaisesTheSlotAndSaves) {
    nlohmann::json payInfo = {{"boosters", {3, 3, 3, 3, 3}}};
    int saves = 0;
    BoosterStock stock(payInfo, [&] { ++saves; });
    stock.add(4, 3);
    EXPECT_EQ(stock.amount(4), 6);
    EXPECT_EQ(saves, 1);
    stock.add(7, 3); // no such slot
    stock.add(-1, 3);
    EXPECT_EQ(saves, 1);
}

TEST(BoosterStock, AMissingOrDamagedListReadsSafely) {
    struct Case {
        const char* name;
        nlohmann::json payInfo;
        int slot2;
    };
    const Case cases[] = {
        {"no payInfo", nlohmann::json(), 3},
        {"no list", nlohmann::json::object(), 3},
        {"short list", {{"boosters", {1, 1}}}, 3},
        {"a text count", {{"boosters", {1, 1, "many", 1, 1}}}, 0},
        {"a negative count", {{"boosters", {1, 1, -4, 1, 1}}}, 0},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        BoosterStock stock(c.payInfo, nullptr);
        EXPECT_EQ(stock.amount(2), c.slot2);
        EXPECT_EQ(stock.spend(2), c.slot2 > 0);
        EXPECT_EQ(stock.amount(2), std::max(0, c.slot2 - 1));
        EXPECT_EQ(c.payInfo["boosters"].size(), 5u);
    }
}

TEST(BoosterStock, AStockLeftByOneLevelIsWhatTheNextReads) {
    nlohmann::json record = {{"payInfo", {{"boosters", {3, 3, 3, 3, 3}}}}};
    {
        BoosterStock first(record["payInfo"], nullptr);
        first.spend(1);
        first.spend(1);
    }
    const std::string saved = record.dump();
    nlohmann::json reloaded = nlohmann::json::parse(saved);
    BoosterStock second(reloaded["payInfo"], nullptr);
    EXPECT_EQ(second.amount(1), 1);
    EXPECT_EQ(second.amount(0), 3);
}

} // namespace
} // namespace core
