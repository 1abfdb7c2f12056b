/*
 * Pins the conversions between the texts, numbers and enums that name things on the board, along
 * with a few small helpers for coordinates, rounding and JSON copies. Most tests walk a table and
 * compare each row with the lookup, in both directions where a reverse lookup exists, so the two
 * sides cannot drift apart unnoticed. Inputs outside a table must give an empty or zero answer
 * instead of a near match. The tests share no state and can run in any order.
 */
#include "core/Names.h"
#include "core/board/Colors.h"
#include "core/board/Direction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace core;

TEST(Names, KindsAreTheTextsLevelFilesCarry) {
    // The odd ones are data, not labels: a level file naming "spoiled" or "river" sets nothing.
    EXPECT_EQ(Names::SPOILED, "spoiled_sound");
    EXPECT_EQ(Names::RIVER, "river_sound");
    EXPECT_EQ(Names::ESCALATOR, "escalator_sound");
    EXPECT_EQ(Names::ROCKET, "rocket_sound");
    EXPECT_EQ(Names::MAGNET, "magnet");
    EXPECT_EQ(Names::HALF_HEAVY, "half heavy");
    EXPECT_EQ(Names::NO_MUSIC, "no music");
    EXPECT_EQ(Names::BLOCKER, "blocker");
    EXPECT_EQ(Names::DEFAULT, "default");
    EXPECT_EQ(Names::WALL, "wall");
    EXPECT_EQ(Names::EMPTY, "empty");
}

TEST(Names, DirectionNamesAreJoinedByABlank) {
    const std::pair<Direction, std::string_view> table[] = {
        {Direction::UpLeft, "up left"},     {Direction::Up, "up"},          {Direction::UpRight, "up right"},
        {Direction::Left, "left"},          {Direction::Right, "right"},    {Direction::DownLeft, "down left"},
        {Direction::Down, "down"},          {Direction::DownRight, "down right"},
    };
    for (auto [d, name] : table) {
        EXPECT_EQ(directionName(d), name);
        EXPECT_EQ(directionFromName(name), d);
    }
    // Lookup is exact: an underscore for the blank or a capital letter gives an empty result, not
    // the closest direction.
    EXPECT_FALSE(directionFromName("up_left"));
    EXPECT_FALSE(directionFromName("Up"));
}

TEST(Names, ColourTableConvertsBothWays) {
    struct Row {
        int id;
        std::string_view name;
        std::uint32_t rgb;
        std::string_view balloon;
    };
    const Row table[] = {
        {1, "blue", 0x27AAFB, Names::BLUE_BALLOON},     {2, "green", 0x04FC55, Names::GREEN_BALLOON},
        {3, "red", 0xFC2D2B, Names::RED_BALLOON},       {4, "yellow", 0xFEFB03, Names::YELLOW_BALLOON},
        {5, "purple", 0xD65AFC, Names::PURPLE_BALLOON},
    };
    for (const Row& row : table) {
        EXPECT_EQ(Utils::intToName(row.id), row.name);
        EXPECT_EQ(Utils::nameToInt(row.name), row.id);
        EXPECT_EQ(Utils::intToColor(row.id), row.rgb);
        EXPECT_EQ(Utils::nameToColor(row.name), row.rgb);
        // Ids start at 1 but frames at 0, so blue (1) uses frame 0 and purple (5) frame 4.
        EXPECT_EQ(colorFrame(ColorId(row.id)), row.id - 1);
        EXPECT_EQ(std::string(row.name) + "_balloon", row.balloon);
    }
    // Unknown names answer 0, which is no row's id, and matching is case-sensitive.
    for (std::string_view other : {"", "Blue", "orange", "dead", "empty"}) {
        EXPECT_EQ(Utils::nameToInt(other), 0) << other;
        EXPECT_EQ(Utils::nameToColor(other), 0u) << other;
    }
    for (int id : {0, 6, -1, 100}) {
        EXPECT_EQ(Utils::intToName(id), "") << id;
        EXPECT_EQ(Utils::intToColor(id), 0u) << id;
    }
}

TEST(Utils, PointToCellCutsTowardZeroAndWrapsNegatives) {
    EXPECT_EQ(Utils::pointToCell(134.9), 0u);
    EXPECT_EQ(Utils::pointToCell(135), 1u);
    // A cell is 135 points wide: -100 / 135 is about -0.74, which cuts to 0, so a point slightly
    // before the board still reads as the first cell.
    EXPECT_EQ(Utils::pointToCell(-100), 0u);
    EXPECT_EQ(Utils::pointToCell(1079.9), 7u);
    // -135 or less wraps to a huge number that reads back as a negative index.
    EXPECT_EQ(int(Utils::pointToCell(-140)), -1);
    // Input that fits no cell number yields the largest 32-bit value, the same -1 when read as an
    // int.
    EXPECT_EQ(Utils::pointToCell(NAN), 0xFFFFFFFFu);
    EXPECT_EQ(Utils::pointToCell(1e300), 0xFFFFFFFFu);
}

TEST(Utils, RoundToCutsAndCloneCopiesDeeply) {
    // 2.789 * 100 is 278.9, cut to 278; rounding to nearest would give 2.79. The negative case
    // shows the cut goes toward zero, not down.
    EXPECT_DOUBLE_EQ(Utils::roundTo(2.789, 100), 2.78);
    EXPECT_DOUBLE_EQ(Utils::roundTo(-2.789, 100), -2.78);
    nlohmann::json source = {{"a", {1, 2, {{"b", "c"}}}}};
    nlohmann::json copy = Utils::clone(source);
    // The write goes to an object nested in an array, so a copy sharing inner nodes would change
    // the source too.
    copy["a"][2]["b"] = "changed";
    EXPECT_EQ(source["a"][2]["b"], "c");
}

TEST(Direction, StepNamesFollowTheRowAndColumnDifference) {
    // r = a.row - b.row, c = a.col - b.col names the step from a to b.
    struct Row {
        int r, c;
        std::optional<Direction> name;
    };
    // From (4, 4) to (3, 5) r is 1 and c is -1, hence "up right". No step, or one longer than a
    // neighbouring cell, has no name.
    const Row table[] = {
        {1, 1, Direction::UpLeft},     {1, 0, Direction::Up},      {1, -1, Direction::UpRight},
        {0, 1, Direction::Left},       {0, -1, Direction::Right},  {-1, 1, Direction::DownLeft},
        {-1, 0, Direction::Down},      {-1, -1, Direction::DownRight}, {0, 0, std::nullopt},
        {2, 0, std::nullopt},          {1, 2, std::nullopt},
    };
    for (const Row& row : table) EXPECT_EQ(get_directions(row.r, row.c), row.name) << row.r << "," << row.c;
}
