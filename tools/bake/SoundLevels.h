#pragma once
// How loud a sound is: its peak and its loudness as the ear weighs it (the K-weighting of
// loudness meters, over the loudest 400 ms), so that no sound of the game stands out from the rest.
#include <string>
#include <vector>

namespace bake {

struct SoundLevels {
    double peakDb = -200;      // loudest sample, dB below full scale
    double loudnessDb = -200;  // LUFS of the loudest 400 ms (the whole sound when it is shorter)
    double seconds = 0;
};

SoundLevels measureLevels(const std::vector<float>& samples, int sampleRate);

struct NamedLevels {
    std::string name;
    SoundLevels levels;
};

// One line per sound whose loudness lies more than `aboveDb` over or `belowDb` under the median of
// all of them, or whose peak passes `maxPeakDb`; empty when every sound fits.
std::vector<std::string> levelProblems(const std::vector<NamedLevels>& sounds, double aboveDb, double belowDb,
                                       double maxPeakDb);

}  // namespace bake
