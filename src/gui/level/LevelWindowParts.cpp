/*
 * Builds display pieces for the level windows. addStars() and addTaskTile() add their pictures
 * straight to the window, while bigButton() only returns its button, which the caller must add.
 * Pictures placed by their centre use the size they have at that moment, so any scale has to be
 * set first.
 */
#include "gui/level/LevelWindowParts.h"

#include <algorithm>

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/PillCaption.h"
#include "gui/GUI_Window.h"
#include "gui/KitServices.h"

namespace gui::levelparts {

namespace {
constexpr float kStarStep = 200.0f;
// The stars of a window are drawn this wide whatever the star picture's size (a small icon).
constexpr float kStarSide = 124.0f;
constexpr float kTileHalf = 75.0f;
constexpr float kTickScale = 0.6f;

// Places a picture so that its centre is at (x, y).
void centre(platform::DisplayObject& object, float x, float y) {
    object.setPosition(x - object.width() / 2.0f, y - object.height() / 2.0f);
}
} // namespace

// The centres stand at 250, 450 and 650. A count above three lights all of them, and zero or less
// lights none.
void addStars(const KitServices& kit, GUI_Window& window, float y, int stars) {
    for (int i = 0; i < 3; ++i) {
        auto star = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, i < stars ? "level_star" : "level_noStar");
        star->setScale(kStarSide / std::max(1.0f, star->width()));
        centre(*star, level::kWindowCentre + kStarStep * static_cast<float>(i - 1), y);
        window.addChild(star);
    }
}

std::shared_ptr<GUI_Text> addTaskTile(const KitServices& kit, GUI_Window& window, const level::TaskTile& tile, float y,
                                      const std::string& text, std::uint32_t color) {
    auto box = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, "box");
    box->setColor(tile.tint);
    // `y` is the tile's top: the centre lies 75 below it. Box, piece and tick are added in drawing
    // order.
    centre(*box, tile.x, y + kTileHalf);
    window.addChild(box);
    if (!tile.piece.empty()) {
        auto chip = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, tile.piece);
        centre(*chip, tile.x, y + kTileHalf);
        window.addChild(chip);
    }
    if (tile.done()) {
        // A finished task wears the tick on the tile's upper right corner, half over its edge.
        auto tick = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, "tick_true", kTickScale);
        centre(*tick, tile.x + kTileHalf - 8.0f, y + 8.0f);
        window.addChild(tick);
    }
    // The text starts 10 units under the 150-high tile, and its left edge loses any fraction: a
    // tile at 362.5 gives 287.
    auto label = std::make_shared<GUI_Text>(static_cast<int>(tile.x - kTileHalf), static_cast<int>(y + 160.0f), 150.0f,
                                            60.0f, text, 45, color);
    window.addChild(label);
    return label;
}

std::shared_ptr<GUI_Button> bigButton(const KitServices& kit, float y, const std::string& texture, const std::string& caption,
                                      std::function<void()> handler, float x) {
    auto face = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, texture);
    auto text = PillCaption::make(kit, texture, caption, 70);
    // A negative `x` asks for centring, so a 400-wide picture stands at 250. `face` serves to
    // measure that width and is not shown itself.
    const float left = x >= 0.0f ? x : level::kWindowCentre - face->width() / 2.0f;
    return std::make_shared<GUI_Button>(kit, left, y, texture, std::move(handler), text);
}

} // namespace gui::levelparts
