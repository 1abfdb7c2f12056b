#pragma once

// The kit's shared pieces in one place, built once by the game root over its services: the
// services themselves (KitServices), the menu motions, the display helpers, the windows' shared
// backdrop and balance bar, and the message panel. Windows and screens take a GuiKit&.

#include "gui/KitServices.h"
#include "gui/MenuAnimations.h"
#include "gui/WIN_Message.h"
#include "gui/WindowShared.h"
#include "gui/WindowUtilities.h"

namespace gui {

class GuiKit {
public:
    explicit GuiKit(KitServices services)
        : kit(services), animations(kit), utilities(kit), windows(kit), messages(*this) {}
    GuiKit(const GuiKit&) = delete;
    GuiKit& operator=(const GuiKit&) = delete;

    KitServices kit;
    MenuAnimations animations;
    WindowUtilities utilities;
    WindowShared windows;
    WIN_Message messages;
};

} // namespace gui
