#pragma once

#include <SDL_error.h>
#include <SDL_loadso.h>

#include <string>

namespace platform {

// Takes the function `name` from a library loaded at run time (SDL_LoadObject) into
// `function`; false when the library lacks it.
template <typename Function>
bool bindFunction(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

// Loads the library `file` and takes its functions with `bind` (true when it found every one);
// false with the reason in `failure` otherwise, the library let go again.
template <typename Bind>
bool loadLibrary(const char* file, std::string& failure, Bind&& bind) {
    void* library = SDL_LoadObject(file);
    if (!library) {
        failure = SDL_GetError();
        return false;
    }
    if (bind(library)) return true;
    failure = file;
    failure.append(" lacks a function: ").append(SDL_GetError());
    SDL_UnloadObject(library);
    return false;
}

// The library `loadInto` fills, loaded once a run whichever thread asks first; null, with the
// reason in `error`, when it cannot be loaded (and on every later ask).
template <typename Library>
const Library* loadOnce(bool (*loadInto)(Library&, std::string&), std::string& error) {
    static Library library;
    static std::string failure;
    static const bool loaded = loadInto(library, failure);
    if (!loaded) error = failure;
    return loaded ? &library : nullptr;
}

} // namespace platform
