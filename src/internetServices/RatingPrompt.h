#pragma once

// The rating prompt: sets up the phone's rating-prompt service at each connectivity report that
// finds the connection up (on Android): initialised, its six reports written to the debug log,
// its thresholds and English texts given, its monitoring started. The service decides by its own
// rules when to offer its dialog; the game never asks it to.

#include "platform/native/RatingService.h"

namespace platform {
class Log;
}

namespace internetServices {

class RatingPrompt {
public:
    static platform::RatingSettings settings();
    static void init(platform::RatingService& service, platform::Log& log);
};

} // namespace internetServices
