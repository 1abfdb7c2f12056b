#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

#include <type_traits>

namespace platform {

namespace {

#ifdef __ANDROID__
constexpr const char* kMixerFile = "libSDL2_mixer.so";
#else
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";
#endif

template <typename Function>
bool bind(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

bool loadInto(MixerLibrary& mix, std::string& failure) {
    void* library = SDL_LoadObject(kMixerFile);
    if (!library) {
        failure = SDL_GetError();
        return false;
    }
    const bool bound = bind(library, mix.Init, "Mix_Init") && bind(library, mix.Quit, "Mix_Quit") &&
                       bind(library, mix.OpenAudio, "Mix_OpenAudio") && bind(library, mix.CloseAudio, "Mix_CloseAudio") &&
                       bind(library, mix.AllocateChannels, "Mix_AllocateChannels") &&
                       bind(library, mix.LoadWAV_RW, "Mix_LoadWAV_RW") && bind(library, mix.LoadMUS_RW, "Mix_LoadMUS_RW") &&
                       bind(library, mix.FreeChunk, "Mix_FreeChunk") && bind(library, mix.FreeMusic, "Mix_FreeMusic") &&
                       bind(library, mix.GetChunk, "Mix_GetChunk") &&
                       bind(library, mix.PlayChannelTimed, "Mix_PlayChannelTimed") &&
                       bind(library, mix.HaltChannel, "Mix_HaltChannel") && bind(library, mix.Volume, "Mix_Volume") &&
                       bind(library, mix.MasterVolume, "Mix_MasterVolume") && bind(library, mix.PlayMusic, "Mix_PlayMusic") &&
                       bind(library, mix.HaltMusic, "Mix_HaltMusic") && bind(library, mix.VolumeMusic, "Mix_VolumeMusic");
    if (!bound) {
        failure = std::string(kMixerFile) + " lacks a function: " + SDL_GetError();
        SDL_UnloadObject(library);
    }
    return bound;
}

} // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    static MixerLibrary mix;
    static std::string failure;
    static const bool loaded = loadInto(mix, failure);
    if (!loaded) error = failure;
    return loaded ? &mix : nullptr;
}

} // namespace platform
