/*
 * Writes the whole WAV file in one pass: a 44-byte header whose sizes are worked out beforehand
 * from the sample count, then the samples. The put helpers emit the low byte first whatever the
 * host's byte order, as RIFF requires.
 */
#include "bake/Wav.h"

#include "bake/BakeError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace bake {
namespace {

void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

}  // namespace

void writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw BakeError(path + ": cannot write the sound file");
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of WAVE, 24 of fmt chunk and 8 of data header. Three
    // samples give 36 + 6 = 42.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);       // fmt chunk size
    put16(out, 1);        // PCM
    put16(out, 1);        // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // byte rate
    put16(out, 2);        // block align
    put16(out, 16);       // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps loud samples from wrapping round; -1 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    if (!out) throw BakeError(path + ": cannot write the sound file");
}

}  // namespace bake
