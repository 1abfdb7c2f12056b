#pragma once

// One command of a driver script, as parsed. Points are in the layout space (1080 wide, 1920
// high); the game maps them onto the stage when the command runs.

#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

enum class ScriptVerb {
    Wait,         // wait SECONDS
    Tap,          // tap X Y
    Drag,         // drag X Y X Y ...
    Hold,         // hold X Y [X Y ...]: a drag whose finger stays down
    Release,      // release: the held finger lifts
    Back,         // back
    Shot,         // shot FILE.png
    ExpectScreen, // expect-screen NAME
    Deactivate,   // deactivate: the program goes to the background
    Activate,     // activate: it comes back to the front
    Type,         // type TEXT: typed into the text input that has the focus
    Enter,        // enter: the keyboard's confirm key
    Sandbox,      // sandbox SERVICE CHOICE: what a phone service's sandbox answers next
    Quit,         // quit
};

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Quit;
    int line = 0;               // 1-based line in the script, for messages
    double seconds = 0.0;       // Wait
    std::vector<Point> points;  // Tap (one), Drag (two or more), Hold (one or more)
    std::string text;           // Shot: the file; ExpectScreen: the screen name; Sandbox: the service; Type: the text
    std::string choice;         // Sandbox: the choice ("cancel", "nofill", ...)
};

} // namespace platform
