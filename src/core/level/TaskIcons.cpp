/*
 * Turns a level's task list into icons in two passes: the first files each colour's count under
 * its id, the second walks the ids upward, which fixes the order whatever the input's. Pictures
 * and tints come from the same id check, so other ids give empty values.
 */
#include "core/level/TaskIcons.h"

namespace core {

namespace {
constexpr std::array<std::uint32_t, COLOR_COUNT + 1> kTints{0, 0x5CB8FF, 0x00FB26, 0xFF5D49, 0xFFFB0B, 0xDA13FF};

bool isColor(int color) { return color >= 1 && color <= COLOR_COUNT; }
} // namespace

std::string taskPiece(int color) { return isColor(color) ? "task_" + std::string(Utils::intToName(color)) : ""; }

std::uint32_t taskTint(int color) { return isColor(color) ? kTints[std::size_t(color)] : 0; }

std::vector<TaskIcon> taskIcons(const std::vector<TaskEntry>& tasks, const CollectedByColor& collected) {
    std::array<int, COLOR_COUNT + 1> counts{};
    std::array<bool, COLOR_COUNT + 1> seen{};
    for (const TaskEntry& task : tasks) {
        // The colour check also guards the array index. A first entry of 0 still claims its
        // colour, so a later entry of 5 adds no icon.
        if (!isColor(task.name) || seen[task.name]) continue;
        seen[task.name] = true;
        counts[task.name] = task.num;
    }
    std::vector<TaskIcon> icons;
    for (int color = 1; color <= COLOR_COUNT; ++color) {
        if (counts[std::size_t(color)] <= 0) continue;
        icons.push_back({ColorId(color), counts[std::size_t(color)], collected[std::size_t(color)], taskPiece(color),
                         taskTint(color)});
    }
    return icons;
}

} // namespace core
