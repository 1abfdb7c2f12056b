#pragma once

// What the scripted driver needs of the running program. The shell's application implements it
// over its real frame loop; tests give a fake.

#include <optional>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Touch.h"
#include "platform/shell/ShotChecks.h"

namespace platform {

class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    // Touch input for the next frame, in stage coordinates, as the mouse would give it:
    // Began, Moved and Ended.
    virtual void queueTouch(TouchPhase phase, Point stagePosition) = 0;
    // The back key, for the next frame.
    virtual void queueBack() = 0;
    // The program going to the background (false) or coming back (true), for the next frame.
    virtual void queueFocus(bool active) = 0;
    // Typed text and the keyboard's confirm key, for the text input that has the focus, for the
    // next frame.
    virtual void queueText(const std::string& utf8) = 0;
    virtual void queueTextConfirm() = 0;
    // Runs one frame on virtual time (1/60 s). False once the program has quit.
    virtual bool runFrame() = 0;
    // Renders the current frame and writes it as PNG. Throws std::runtime_error on failure.
    virtual void saveFrame(const std::string& path) = 0;
    // The name of the foremost screen, as the game reports it.
    virtual std::string currentScreenName() = 0;
    // What a phone service's sandbox answers next ("store" "cancel", "ads" "nofill", ...): ""
    // when taken, else why not.
    virtual std::string chooseSandbox(const std::string& service, const std::string& choice) = 0;
    // A point of the 1080 x 1920 layout space on the stage.
    virtual Point layoutToStage(Point layout) = 0;
    // Under --check-shots, what the checks find on the screen as it is now (ShotChecks.h);
    // nothing otherwise.
    virtual std::optional<ShotReport> checkShot() { return std::nullopt; }
};

} // namespace platform
