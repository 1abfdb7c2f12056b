#pragma once

// The desktop stand-ins' panels, laid over the whole screen: the social sandbox's login panel
// (the sandbox users to pick from, Cancel, Fail) and the web view's panel (the request dialog's
// friends to tick with Send and Cancel, or a plain page). They only show what they are given and
// report taps; the sandboxes decide what a tap means.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sprite;
}

namespace gui {

struct KitServices;

// The login panel: a row a user (its name), then Cancel and Fail.
std::shared_ptr<platform::Sprite> socialLoginPanel(const KitServices& kit, const std::vector<std::string>& names,
                                                   std::function<void(int index)> pick, std::function<void()> cancel,
                                                   std::function<void()> fail);

struct DialogRow {
    std::string name;
    bool ticked = false;
};

// The request dialog in the web view's frame (8 % margins): `title`, `message`, a row a friend
// with its tick (a tap flips it), Send (with the ticked rows' indices) and Cancel.
std::shared_ptr<platform::Sprite> requestDialogPanel(const KitServices& kit, const std::string& title, const std::string& message,
                                                     std::vector<DialogRow> rows,
                                                     std::function<void(std::vector<int> ticked)> send,
                                                     std::function<void()> cancel);

// A plain page in the web view's frame: a title, a text and a close cross.
std::shared_ptr<platform::Sprite> webPagePanel(const KitServices& kit, const std::string& title, const std::string& text,
                                               std::function<void()> close);

} // namespace gui
