#pragma once

// Stands in for the won and failed windows until they exist: a toast names the result over the
// finished board, and the level that ended closes back to the map once the toast has gone. A
// level left in the meantime (the exit question) is not closed again, and a level opened after
// it is not this one, so neither is touched.

#include <memory>
#include <string>

#include "platform/runtime/TimerGroup.h"

namespace gui {
class GuiKit;
}
namespace core::view {
class Level;
}

namespace app {

class WIN_Level;

class ResultToast {
public:
    // Seconds the finished board stays up under its toast before the level closes.
    static constexpr double kResultSeconds = 2.5;

    ResultToast(gui::GuiKit& gui, WIN_Level& controller);

    // Shows the language text of `textKey` and closes the level now on the board afterwards.
    void show(const char* textKey);

private:
    gui::GuiKit& gui_;
    WIN_Level& controller_;
    platform::TimerGroup timers_;
};

} // namespace app
