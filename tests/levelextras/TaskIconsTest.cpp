// The task icons every screen shows for a level's tasks: each colour's picture and tint, the
// fixed colour order whatever the file's order, and when a task counts as done.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level/TaskIcons.h"

namespace core {
namespace {

// The ids rise in the order the icons are expected in, so each expected colour list below reads as
// a sorted list of ids. The numbers 0 and 6, just outside this range, serve as ids without a
// picture.
constexpr ColorId kBlue = 1, kGreen = 2, kRed = 3, kYellow = 4, kPurple = 5;

// Takes each icon's colour as an int, so the result compares directly with a row's expected list,
// which holds ints too.
std::vector<int> colorsOf(const std::vector<TaskIcon>& icons) {
    std::vector<int> colors;
    for (const TaskIcon& icon : icons) colors.push_back(icon.color);
    return colors;
}

TEST(TaskIcons, EachColourShowsItsOwnPieceOnItsOwnTint) {
    struct Row {
        ColorId color;
        std::string piece;
        std::uint32_t tint;
    };
    for (const Row& row : {Row{kBlue, "task_blue", 0x5CB8FF}, Row{kGreen, "task_green", 0x00FB26},
                           Row{kRed, "task_red", 0xFF5D49}, Row{kYellow, "task_yellow", 0xFFFB0B},
                           Row{kPurple, "task_purple", 0xDA13FF}}) {
        // Only the kind differs between the two passes, so the piece and the tint have to follow
        // from the colour alone.
        for (const char* kind : {"box", "tin"}) {
            const std::vector<TaskIcon> icons = taskIcons({{row.color, 4, kind}});
            ASSERT_EQ(icons.size(), 1u) << int(row.color) << " " << kind;
            EXPECT_EQ(icons[0].piece, row.piece) << kind;
            EXPECT_EQ(icons[0].tint, row.tint) << kind;
            EXPECT_EQ(icons[0].required, 4);
            // No collected pieces are passed in, so a task that asks for 4 must start out
            // unfinished.
            EXPECT_FALSE(icons[0].done());
        }
    }
    EXPECT_EQ(taskPiece(0), "");
    EXPECT_EQ(taskPiece(6), "");
    EXPECT_EQ(taskTint(6), 0u);
}

TEST(TaskIcons, TasksStandInColourOrderWhateverTheFileOrder) {
    struct Row {
        std::vector<TaskEntry> tasks;
        std::vector<int> colors;
        std::vector<int> counts;
    };
    // In the second row the file's counts 30, 30, 20 for purple, green, red must come out as 30,
    // 20, 30 for green, red, purple: a count travels with its colour.
    const std::vector<Row> rows = {
        {{{kRed, 26, "box"}, {kBlue, 26, "tin"}, {kYellow, 20, "box"}}, {kBlue, kRed, kYellow}, {26, 26, 20}},
        {{{kPurple, 30, "box"}, {kGreen, 30, "tin"}, {kRed, 20, "box"}}, {kGreen, kRed, kPurple}, {30, 20, 30}},
        {{{kGreen, 18, "box"}, {kRed, 12, "tin"}}, {kGreen, kRed}, {18, 12}},
        // A colour listed twice keeps its first count; no count and no colour are no task.
        {{{kPurple, 3, "box"}, {kGreen, 0, "box"}, {NO_COLOR, 5, "box"}, {9, 4, "box"}, {kPurple, 8, "tin"},
          {kYellow, 2, "tin"}},
         {kYellow, kPurple},
         {2, 3}},
        {{}, {}, {}},
    };
    for (const Row& row : rows) {
        const std::vector<TaskIcon> icons = taskIcons(row.tasks);
        EXPECT_EQ(colorsOf(icons), row.colors);
        std::vector<int> counts;
        for (const TaskIcon& icon : icons) counts.push_back(icon.required);
        EXPECT_EQ(counts, row.counts);
    }
}

TEST(TaskIcons, ATaskIsDoneOnceItsColourIsCollectedUpToItsCount) {
    struct Row {
        int collected;
        bool done;
    };
    // The rows stand around the count of 10: 9 is one short, 10 is enough, and 12 stays done and
    // is reported as 12, not cut down to 10.
    for (Row row : {Row{0, false}, Row{9, false}, Row{10, true}, Row{12, true}}) {
        CollectedByColor collected{};
        collected[kRed] = row.collected;
        collected[kBlue] = 100; // another colour's pieces count for their own task only
        const std::vector<TaskIcon> icons = taskIcons({{kRed, 10, "box"}}, collected);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0].collected, row.collected);
        EXPECT_EQ(icons[0].done(), row.done) << row.collected;
    }
}

} // namespace
} // namespace core
