#pragma once
// Ogg Vorbis files: the baker encodes every sound compressed; the checks decode them again.
#include <string>
#include <vector>

namespace bake {

struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // the first channel, -1..1
};

// Mono, variable bit rate at `quality` (-0.1 .. 1, libvorbis' scale). The file holds exactly
// samples.size() samples, so a loop decodes to its exact length. Throws BakeError when it cannot write.
void writeOgg(const std::string& path, const std::vector<float>& samples, int sampleRate, float quality = 0.4f);

// Throws BakeError for a missing or undecodable file.
DecodedSound readOgg(const std::string& path);

}  // namespace bake
