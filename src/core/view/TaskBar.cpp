#include "core/view/TaskBar.h"

#include "core/level/TaskIcons.h"
#include "platform/display/Image.h"

#include <cmath>

namespace core::view {

namespace {
// The animation kind ("box" or "tin") of a colour's first task.
std::string_view kindOf(const std::vector<TaskEntry>& tasks, ColorId color) {
    for (const TaskEntry& task : tasks)
        if (task.name == color) return task.a_type;
    return {};
}
} // namespace

TaskBar::TaskBar(const BoardContext& context, const std::vector<TaskEntry>& tasks, BoosterEffects* effects) {
    setTouchable(false);
    auto panel = std::make_shared<platform::Image>(context.assets.texture("boxes_panel"));
    panel->setPosition(180 + (1080 - panel->quadWidth()) / 2, BOX_Y - 40);
    panel->setTouchable(false);
    addChild(panel);
    panel_ = panel;
    points_.fill({0, 0});
    points_[0] = {500, -500};
    // The boxes take the places the bar has for n tasks, x = 918 - step * k with k counted from
    // the right, and read from left to right in the task icons' order, as the level windows do.
    const std::vector<TaskIcon> icons = taskIcons(tasks);
    const int n = int(icons.size());
    if (n == 0) return;
    const int step = int(USABLE_WIDTH / float(n));
    int k = n;
    for (const TaskIcon& icon : icons) {
        --k;
        const float x = USABLE_WIDTH - float(step * k);
        const platform::Point target{x - 120, BOX_Y - 50};
        auto box = std::make_shared<TaskCounter>(context, kindOf(tasks, icon.color), icon.color, icon.required, target,
                                                 effects);
        box->setPosition(x, BOX_Y);
        addChild(box);
        boxes_[icon.color] = box;
        points_[icon.color] = target;
    }
    taskNumber_ = n;
    placePanel();
}

// The panel is centred on the room the boxes can take, from the leftmost box of three tasks to
// the right edge of the first box, so the boxes stand inside it whatever their number.
void TaskBar::placePanel() {
    const TaskCounter* any = nullptr;
    for (const auto& box : boxes_)
        if (box) any = box.get();
    if (any == nullptr) return;
    const platform::Rectangle box = any->bounds(any);
    const float left = USABLE_WIDTH - 2 * float(int(USABLE_WIDTH / 3));
    const float right = USABLE_WIDTH + box.x + box.width;
    const platform::Rectangle panel = panel_->bounds(panel_.get());
    panel_->setPosition(std::floor((left + right - panel.width) / 2),
                        std::floor(BOX_Y + box.y + (box.height - panel.height) / 2));
}

void TaskBar::setHelper(std::shared_ptr<Helper> made) {
    helper = std::move(made);
    if (!helper) return;
    helper->setPosition(HELPER_X, HELPER_Y);
    addChild(helper);
    // The bar takes touches now, for its helper alone: the panel and the boxes refuse them.
    setTouchable(true);
}

TaskCounter* TaskBar::boxOf(ColorId color) const {
    if (color == NO_COLOR || color > COLOR_COUNT) return nullptr;
    return boxes_[color].get();
}

void TaskBar::changeCounters(const std::vector<TaskHit>& hits) {
    for (const TaskHit& hit : hits) {
        TaskCounter* box = boxOf(hit.color);
        if (box == nullptr) continue;
        if (box->txt() != hit.left) box->countTo(hit.left);
        box->box().animateIt(hit.left);
    }
}

} // namespace core::view
