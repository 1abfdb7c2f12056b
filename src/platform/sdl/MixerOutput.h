#pragma once

// The sound device over SDL_mixer.

#include <memory>

#include "platform/runtime/AudioOutput.h"

namespace platform {

class Log;

// The SDL_mixer device, or the silent output when no device can be opened (the reason goes to
// the log).
std::unique_ptr<AudioOutput> openAudioOutput(Log& log);

// Loads the mixer library that openAudioOutput needs, from any thread; once loaded (or found
// missing) it stays so, and openAudioOutput does not load it again.
void loadAudioLibrary();

} // namespace platform
