#pragma once

// The task boxes under the header: one per colour task of the level file, read from left to
// right in the order of the task icons (core::taskIcons) that the level windows show too, over the
// boxes panel, and the helper right of them. It also gives the travel targets of the taken
// pieces, each a little left of and above its colour's box.

#include "core/board/LevelFile.h"
#include "core/move/Stats.h"
#include "core/view/BoardContext.h"
#include "core/view/Helper.h"
#include "core/view/TaskCounter.h"
#include "platform/display/Sprite.h"

#include <array>
#include <memory>
#include <vector>

namespace core::view {

class BoosterEffects;

class TaskBar : public platform::Sprite {
public:
    static constexpr float USABLE_WIDTH = 918; // 1080 x 0.85
    static constexpr float BOX_Y = -160;
    // Where the helper stands, right of the boxes.
    static constexpr float HELPER_X = 1053;
    static constexpr float HELPER_Y = -270;

    TaskBar(const BoardContext& context, const std::vector<TaskEntry>& tasks, BoosterEffects* effects = nullptr);

    // Travel targets by colour id: [0] off the board's top right, [c] the point of colour c's box.
    const std::array<platform::Point, COLOR_COUNT + 1>& boxes_points() const { return points_; }
    TaskCounter* boxOf(ColorId color) const;
    TaskCounter* blueBox() const { return boxOf(1); }
    TaskCounter* greenBox() const { return boxOf(2); }
    TaskCounter* redBox() const { return boxOf(3); }
    TaskCounter* yellowBox() const { return boxOf(4); }
    TaskCounter* purpleBox() const { return boxOf(5); }
    int taskNumber() const { return taskNumber_; }
    // The boxes panel behind the boxes.
    platform::DisplayObject& panel() const { return *panel_; }

    // The level's animal helper, placed right of the boxes; null for a level without one.
    std::shared_ptr<Helper> helper;
    void setHelper(std::shared_ptr<Helper> made);

    // The display side of a move's count: each box hit counts down to what is left (when that
    // changed) and plays its hit.
    void changeCounters(const std::vector<TaskHit>& hits);

private:
    void placePanel();

    std::shared_ptr<platform::DisplayObject> panel_;
    std::array<std::shared_ptr<TaskCounter>, COLOR_COUNT + 1> boxes_{};
    std::array<platform::Point, COLOR_COUNT + 1> points_{};
    int taskNumber_ = 0;
};

} // namespace core::view
