#pragma once

// A tap button: a face (a GUI picture, or any display object given), an optional caption over
// it, and a handler called on a tap (see TapRule). A null handler reacts to nothing until one
// is set.
//
// Each button keeps its own start point rather than one pair shared by every button, so two
// fingers on two buttons cannot confuse each other's distance test.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gui/TapRule.h"
#include "platform/display/Sprite.h"

namespace gui {

class GUI_Text;
struct KitServices;

class GUI_Button : public platform::Sprite {
public:
    using Handler = std::function<void()>;

    // A face of the GUI picture `texture` (empty: no face, the caption alone is the button).
    GUI_Button(const KitServices& kit, float x, float y, std::string_view texture, Handler handler,
               std::shared_ptr<GUI_Text> text = nullptr, std::optional<platform::DropShadow> filter = std::nullopt);
    // `face` taken as the face itself (null: no face).
    GUI_Button(float x, float y, std::shared_ptr<platform::DisplayObject> face, Handler handler,
               std::shared_ptr<GUI_Text> text = nullptr, std::optional<platform::DropShadow> filter = std::nullopt);

    Handler handler;
    // How far the finger may move between down and up for a tap (TapRule).
    float tapSlop = TapRule::kSlop;
    // The caption, when one was given.
    const std::shared_ptr<GUI_Text>& tf() const { return tf_; }
    void text(std::string value);

private:
    void setUp(std::shared_ptr<platform::DisplayObject> face, std::shared_ptr<GUI_Text> text,
               std::optional<platform::DropShadow> filter);
    void onTouch(platform::TouchEvent& event);

    std::shared_ptr<GUI_Text> tf_;
    TapRule tap_;
};

} // namespace gui
