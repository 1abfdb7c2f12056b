#pragma once

#include <SDL_loadso.h>

namespace platform {

// Takes the function `name` from a library loaded at run time (SDL_LoadObject) into
// `function`; false when the library lacks it.
template <typename Function>
bool bindFunction(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

} // namespace platform
