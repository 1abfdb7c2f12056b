/*
 * Fills a table of SDL_mixer function pointers from a shared library opened at run time, so that
 * callers reach the mixer through the table and not through linked symbols.
 */
#include "platform/sdl/MixerLibrary.h"

#include "platform/runtime/LibraryFunction.h"

#include <SDL.h>

#include <type_traits>

namespace platform {

namespace {

#ifdef __ANDROID__
constexpr const char* kMixerFile = "libSDL2_mixer.so";
#else
// The versioned name is the one Linux runtime packages install; the plain .so link usually comes
// with the development package.
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";
#endif

bool loadInto(MixerLibrary& mix, std::string& failure) {
    return loadLibrary(kMixerFile, failure, [&mix](void* library) {
        // The chain stops at the first bind that fails and leaves the later pointers null, so the
        // table is usable only when the whole chain holds. A function added to MixerLibrary needs
        // its bind here too.
        return bindFunction(library, mix.Init, "Mix_Init") && bindFunction(library, mix.Quit, "Mix_Quit") &&
               bindFunction(library, mix.OpenAudio, "Mix_OpenAudio") && bindFunction(library, mix.CloseAudio, "Mix_CloseAudio") &&
               bindFunction(library, mix.AllocateChannels, "Mix_AllocateChannels") &&
               bindFunction(library, mix.LoadWAV_RW, "Mix_LoadWAV_RW") && bindFunction(library, mix.LoadMUS_RW, "Mix_LoadMUS_RW") &&
               bindFunction(library, mix.FreeChunk, "Mix_FreeChunk") && bindFunction(library, mix.FreeMusic, "Mix_FreeMusic") &&
               bindFunction(library, mix.GetChunk, "Mix_GetChunk") &&
               bindFunction(library, mix.PlayChannelTimed, "Mix_PlayChannelTimed") &&
               bindFunction(library, mix.HaltChannel, "Mix_HaltChannel") && bindFunction(library, mix.Volume, "Mix_Volume") &&
               bindFunction(library, mix.MasterVolume, "Mix_MasterVolume") && bindFunction(library, mix.PlayMusic, "Mix_PlayMusic") &&
               bindFunction(library, mix.HaltMusic, "Mix_HaltMusic") && bindFunction(library, mix.VolumeMusic, "Mix_VolumeMusic");
    });
}

} // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    return loadOnce(loadInto, error);
}

} // namespace platform
