#pragma once

// Reads the SDL event queue and reports what the shell cares about in plain terms. Everything
// else SDL reports is dropped.

#include "platform/display/Geometry.h"

namespace platform {

class ShellEvents {
public:
    virtual ~ShellEvents() = default;
    // The primary button (or a finger, which SDL reports as the mouse) in window units.
    virtual void mouseButton(bool down, Point window) = 0;
    virtual void mouseMotion(Point window, bool buttonHeld) = 0;
    // Escape, Backspace or the phone's back button; key repeats are not reported.
    virtual void backKey() = 0;
    // The window gained or lost the input focus, or the phone app came to or left the front.
    virtual void focusChanged(bool active) = 0;
    // The drawable size may have changed.
    virtual void resized() = 0;
    // The window was closed or the program was asked to end.
    virtual void quitRequested() = 0;
};

// Sets the SDL hints the pump relies on; call before SDL_Init.
void prepareSdlEvents();
// Drains the queue into `events`.
void pumpSdlEvents(ShellEvents& events);

} // namespace platform
