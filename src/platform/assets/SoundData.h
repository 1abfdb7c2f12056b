#pragma once

// A sound as the store keeps it: the encoded file. Whether it plays as an effect or as a
// music track is the player's choice, so decoding waits for SoundPlayer::loadEffect or
// loadMusic.

#include <cstdint>
#include <vector>

namespace platform {

enum class SoundFormat { Wav, Ogg, Mp3 };

struct SoundData {
    SoundFormat format = SoundFormat::Wav;
    std::vector<std::uint8_t> bytes;
};

} // namespace platform
