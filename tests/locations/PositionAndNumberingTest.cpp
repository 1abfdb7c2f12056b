// Positions from the locations table, and how global level numbers fall onto locations.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "internetServices/location/LevelNumbering.h"
#include "internetServices/location/MapPosition.h"

namespace {

using internetServices::MapPosition;
using internetServices::NamedPosition;
using nlohmann::json;

TEST(MapPosition, ReadsTheDigitsOnEitherSideOfTheFirstX) {
    struct Case {
        const char* text;
        std::optional<MapPosition> expected;
    };
    const Case cases[] = {
        {"236x7340", MapPosition{236, 7340}},
        {"0x6910", MapPosition{0, 6910}},
        {"752x220px", MapPosition{752, 220}}, // trailing text after the digits is not read
        {"", std::nullopt},
        {"236", std::nullopt},
        {"x7340", std::nullopt},
        {"236x", std::nullopt},
        {"abcxdef", std::nullopt},
        {"-5x10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(internetServices::parsePosition(c.text), c.expected) << c.text;
}

TEST(MapPosition, NamedPositionsSplitAtTheFirstUnderscore) {
    EXPECT_EQ(internetServices::parseNamedPosition("car1_366x1592"), (NamedPosition{"car1", {366, 1592}}));
    EXPECT_EQ(internetServices::parseNamedPosition("caronroad_0x6910"), (NamedPosition{"caronroad", {0, 6910}}));
    EXPECT_EQ(internetServices::parseNamedPosition("smoke_975x2800"), (NamedPosition{"smoke", {975, 2800}}));
    EXPECT_FALSE(internetServices::parseNamedPosition("smoke975x2800"));
    EXPECT_FALSE(internetServices::parseNamedPosition("smoke_"));
    EXPECT_FALSE(internetServices::parseNamedPosition("smoke_nowhere"));
}

TEST(LevelNumbering, LocalIndexWrapsEveryFiftyLevels) {
    const std::pair<int, int> cases[] = {{1, 0}, {7, 6}, {49, 48}, {50, 49}, {51, 0}, {57, 6}, {100, 49}, {101, 0}};
    for (const auto& [level, index] : cases) EXPECT_EQ(internetServices::localIndex(level), index) << level;
}

json locationWith(int levels) {
    json buttons = json::array();
    for (int i = 0; i < levels; ++i) buttons.push_back("10x" + std::to_string(10 * i));
    return {{"levelsCoordinates", buttons}};
}

TEST(LevelNumbering, FirstLevelOfALocationAddsUpTheLocationsBefore) {
    const json table = json::array({locationWith(50), locationWith(50), locationWith(50)});
    EXPECT_EQ(internetServices::firstGlobalLevel(table, 0), 1);
    EXPECT_EQ(internetServices::firstGlobalLevel(table, 1), 51);
    EXPECT_EQ(internetServices::firstGlobalLevel(table, 2), 101);
    // An entry without buttons adds nothing.
    EXPECT_EQ(internetServices::firstGlobalLevel(json::array({json::object(), locationWith(50)}), 1), 1);
}

TEST(LevelNumbering, TheLocationHoldingTheLastPassedLevelIsChosen) {
    const json two = json::array({locationWith(50), locationWith(50)});
    const std::pair<int, int> cases[] = {{1, 0}, {2, 0}, {50, 0}, {51, 0}, {52, 1}, {101, 1}, {500, 1}};
    for (const auto& [maxLvl, part] : cases) EXPECT_EQ(internetServices::chooseLocation(two, maxLvl), part) << maxLvl;
    EXPECT_EQ(internetServices::chooseLocation(json::array({locationWith(50)}), 52), 0); // beyond all: the last
    EXPECT_EQ(internetServices::chooseLocation(json::array(), 1), -1);
    const json three = json::array({locationWith(50), locationWith(50), locationWith(50)});
    const std::pair<int, int> acrossThree[] = {{51, 0}, {52, 1}, {100, 1}, {101, 1}, {102, 2}, {151, 2}, {900, 2}};
    for (const auto& [maxLvl, part] : acrossThree)
        EXPECT_EQ(internetServices::chooseLocation(three, maxLvl), part) << maxLvl << " of three locations";
}

} // namespace
