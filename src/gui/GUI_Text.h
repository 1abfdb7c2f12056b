#pragma once

// A text box of the kit: the title font "WiGuru_2" or the body font "Calibri", shrunk until it
// fits its box, word-wrapped unless a caller turns that off.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/TextField.h"

namespace gui {

struct KitServices;

class GUI_Text : public platform::TextField {
public:
    static constexpr const char* kTitleFont = "WiGuru_2";
    static constexpr const char* kBodyFont = "Calibri";

    GUI_Text(int x, int y, float width, float height, std::string text, int size, std::uint32_t color = 0xFFFFFF,
             bool isTitle = false);
    // The box is (picture width - x) by (picture height - y) of the GUI picture `texture`, so a
    // caption laid over a button picture covers it from its offset on.
    GUI_Text(const KitServices& kit, int x, int y, std::string_view texture, std::string text, int size,
             std::uint32_t color = 0xFFFFFF, bool isTitle = false);

    // Gives every text of a set of captions that read side by side (tabs, a question's answers) the
    // size at which the longest fits its box. They are laid out with `fonts`, as they may not be on
    // the stage yet.
    static void shareFittedSize(const std::vector<GUI_Text*>& texts,
                                const std::shared_ptr<const platform::FontRegistry>& fonts);
};

} // namespace gui
