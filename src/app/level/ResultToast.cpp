/*
 * Shows a result text, then after a delay closes the level, provided it is still the one being
 * played.
 */
#include "app/level/ResultToast.h"

#include "app/level/WIN_Level.h"
#include "gui/GuiKit.h"

namespace app {

ResultToast::ResultToast(gui::GuiKit& gui, WIN_Level& controller)
    : gui_(gui), controller_(controller), timers_(gui.kit.timers) {}

void ResultToast::show(const char* textKey) {
    gui_.messages.show(gui_.kit.text(textKey));
    // Weak, so the pending timer keeps no level alive.
    std::weak_ptr<core::view::Level> ended = controller_.level;
    timers_.after(kResultSeconds, [this, ended] {
        if (auto level = ended.lock(); level && level == controller_.level) controller_.close();
    });
}

} // namespace app
