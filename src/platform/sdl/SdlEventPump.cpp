#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

namespace platform {

namespace {

bool isBackKey(SDL_Scancode code) {
    return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_BACKSPACE || code == SDL_SCANCODE_AC_BACK;
}

void windowEvent(const SDL_WindowEvent& window, ShellEvents& events) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: events.focusChanged(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: events.focusChanged(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: events.resized(); break;
    default: break;
    }
}

// Keys of a text being typed: erase and confirm repeat as a held key does on a keyboard.
bool textKey(const SDL_KeyboardEvent& key, ShellEvents& events) {
    switch (key.keysym.scancode) {
    case SDL_SCANCODE_BACKSPACE: events.textErased(); return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (!key.repeat) events.textConfirmed();
        return true;
    default: return false;
    }
}

void dispatch(const SDL_Event& event, ShellEvents& events, bool textInput) {
    switch (event.type) {
    case SDL_QUIT: events.quitRequested(); break;
    case SDL_WINDOWEVENT: windowEvent(event.window, events); break;
    case SDL_APP_DIDENTERFOREGROUND: events.focusChanged(true); break;
    case SDL_APP_WILLENTERBACKGROUND: events.focusChanged(false); break;
    case SDL_KEYDOWN:
        if (textInput && textKey(event.key, events)) break;
        if (!event.key.repeat && isBackKey(event.key.keysym.scancode)) events.backKey();
        break;
    case SDL_TEXTINPUT:
        if (textInput) events.textTyped(event.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            events.mouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                               {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        break;
    case SDL_MOUSEMOTION:
        events.mouseMotion({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                           (event.motion.state & SDL_BUTTON_LMASK) != 0);
        break;
    default: break;
    }
}

} // namespace

void prepareSdlEvents() {
    // On a phone the back button arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A touch screen reaches us as the mouse; on a phone, the mouse is not a second touch stream.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void pumpSdlEvents(ShellEvents& events, bool textInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) dispatch(event, events, textInput);
}

void setSdlTextInput(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

} // namespace platform
