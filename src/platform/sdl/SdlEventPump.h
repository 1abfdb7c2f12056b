#pragma once

// Reads the SDL event queue and reports what the shell cares about in plain terms. Everything
// else SDL reports is dropped.

#include <string>

#include "platform/display/Geometry.h"

namespace platform {

class ShellEvents {
public:
    virtual ~ShellEvents() = default;
    // The primary button (or a finger, which SDL reports as the mouse) in window units.
    virtual void mouseButton(bool down, Point window) = 0;
    virtual void mouseMotion(Point window, bool buttonHeld) = 0;
    // Escape, Backspace or the phone's back button; key repeats are not reported. While text
    // input is on, Backspace erases instead.
    virtual void backKey() = 0;
    // Text input (only while it is on): typed text in UTF-8, the erase key, the confirm key.
    virtual void textTyped(const std::string& utf8) = 0;
    virtual void textErased() = 0;
    virtual void textConfirmed() = 0;
    // The window gained or lost the input focus, or the phone app came to or left the front.
    virtual void focusChanged(bool active) = 0;
    // The drawable size may have changed.
    virtual void resized() = 0;
    // The window was closed or the program was asked to end.
    virtual void quitRequested() = 0;
};

// Sets the SDL hints the pump relies on; call before SDL_Init.
void prepareSdlEvents();
// Drains the queue into `events`; `textInput` says whether text input is on.
void pumpSdlEvents(ShellEvents& events, bool textInput);
// Turns SDL's text input (and a phone's keyboard) on or off.
void setSdlTextInput(bool on);

} // namespace platform
