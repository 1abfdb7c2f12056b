#pragma once

// Captions of the game's pill buttons. The box spans the button picture less its round ends, so
// auto-scale shrinks a long word (Russian ones are long) instead of letting it run onto the
// ends, and runs from the picture's top to its foot, which puts the title font's letters on the
// middle of the button's top surface rather than up on its gloss band.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gui {

class GUI_Text;
struct KitServices;

struct PillCaption {
    // The room kept clear at each end of a pill `height` high: its round end and a margin.
    static float endRoom(float height) { return 0.2f * height + 6.0f; }

    // A title-font caption over the GUI picture `texture`.
    static std::shared_ptr<GUI_Text> make(const KitServices& kit, std::string_view texture, std::string text, int size,
                                          std::uint32_t color = 0xFFFFFF);
    // Centres `caption` on the free part, from `left` to `right`, of a pill `height` high (the
    // part beside a photo or an icon laid on the pill), with the end room kept on both sides.
    static void span(GUI_Text& caption, float left, float right, float height);
};

} // namespace gui
