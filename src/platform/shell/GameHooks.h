#pragma once

// How a game hooks into the shell. The shell owns the window, the clock and the frame loop and
// knows nothing of the game; it calls these at the moments the platform defines. Every hook
// but onStart has a default that does nothing.

#include <string>

#include "platform/display/Geometry.h"
#include "platform/shell/ShotChecks.h"

namespace platform {

class Application;
class FileRoot;
struct LaunchOptions;

class GameHooks {
public:
    virtual ~GameHooks() = default;

    // Once, before the window opens, when the package folder is known. Opening the window takes
    // a while: the game may start reading what its first frame shows on a thread of its own
    // meanwhile (touching no display and no service: neither exists yet). A thread keeps a copy
    // of `package`: if the window cannot open, the application goes before the game.
    virtual void onLaunch(const LaunchOptions& /*options*/, const FileRoot& /*package*/) {}
    // Once, after the window, the stage and every service exist and before the first frame.
    // The game builds its display tree on app.stage() and keeps what it needs of app.
    virtual void onStart(Application& app) = 0;
    // The stage took a new size in pixels (the window was resized or turned).
    virtual void onResize(int /*width*/, int /*height*/) {}
    // The back key: Escape or Backspace on desktop, the back button on a phone.
    virtual void onBack() {}
    // The program came to the front again, or went to the back (focus lost, phone app paused).
    // The shell itself switches the frame rate (60 active, 1 inactive) before calling these.
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    // Once, after the last frame, while every service still exists.
    virtual void onStop() {}

    // The name of the foremost screen, which the scripted driver checks with expect-screen.
    virtual std::string currentScreenName() const { return {}; }
    // The scripted driver's choice for a phone service's sandbox: "" when taken, else why not.
    virtual std::string chooseSandbox(const std::string& service, const std::string& /*choice*/) {
        return "no sandbox named '" + service + "'";
    }
    // A point of the 1080 x 1920 layout space in stage pixels, for scripted touches.
    virtual Point layoutToStage(Point layout) const { return layout; }
    // The screen in its layout space, for the checks of --check-shots (none by default).
    virtual ShotLayout shotLayout() const { return {}; }
};

} // namespace platform
