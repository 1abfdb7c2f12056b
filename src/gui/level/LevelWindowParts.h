#pragma once

// Pieces the three level windows share: the row of three stars, a colour task tile with its
// text, and a large captioned button.

#include <functional>
#include <memory>
#include <string>

#include "gui/level/LevelWindowRules.h"

namespace gui {
class GUI_Button;
class GUI_Text;
class GUI_Window;
struct KitServices;
} // namespace gui

namespace gui::levelparts {

// A heading or a line across a 900-wide window: its box keeps 60 units off each side, so a long
// line (Russian ones are long) shrinks rather than run edge to edge of the panel.
inline constexpr int kLineX = 60;
inline constexpr int kLineWidth = 780;

// "level_star" for each of `stars`, "level_noStar" for the rest of three, centred at `y`.
void addStars(const KitServices& kit, GUI_Window& window, float y, int stars);
// The tinted "box" with the task's piece at (tile.x, y), a tick on it when the task is done, and
// `text` below it; returns the text.
std::shared_ptr<GUI_Text> addTaskTile(const KitServices& kit, GUI_Window& window, const level::TaskTile& tile, float y,
                                      const std::string& text, std::uint32_t color);
// A button of `texture` centred on the window at `y` with a white title caption.
std::shared_ptr<GUI_Button> bigButton(const KitServices& kit, float y, const std::string& texture, const std::string& caption,
                                      std::function<void()> handler, float x = -1.0f);

} // namespace gui::levelparts
