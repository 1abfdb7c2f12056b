#pragma once

// The icons of a level's colour tasks, as every screen that lists them shows them (the task bar
// over the board, the start window, the failed window): which tasks, in which order, with which
// picture and tint, and whether each is done. Kept in one place so the same task looks the same
// and stands in the same place among the others everywhere.

#include "core/board/Colors.h"
#include "core/board/LevelFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

// A task is done once its colour has been collected up to its count.
constexpr bool taskDone(int collected, int required) { return collected >= required; }

struct TaskIcon {
    ColorId color = NO_COLOR;
    int required = 0;       // the level file's count
    int collected = 0;      // pieces of the colour taken so far
    std::string piece;      // the colour's task sticker "task_<colour>": its piece with a white edge
    std::uint32_t tint = 0; // the tint of the tile under the piece
    bool done() const { return taskDone(collected, required); }
};

// Pieces taken so far by colour id (index 0 unused).
using CollectedByColor = std::array<int, COLOR_COUNT + 1>;

// The tasks with a count above 0, one per colour (a colour listed twice keeps its first count),
// in the fixed colour order blue, green, red, yellow, purple, whatever the file's order; screens
// lay them out left to right in this order.
std::vector<TaskIcon> taskIcons(const std::vector<TaskEntry>& tasks, const CollectedByColor& collected = {});

// The task sticker of a colour id; empty for any other id.
std::string taskPiece(int color);
// The tile tint under a colour's piece; 0 for any other id.
std::uint32_t taskTint(int color);

} // namespace core
