#pragma once
// Writes 16-bit PCM mono WAV files.
#include <string>
#include <vector>

namespace bake {

void writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace bake
