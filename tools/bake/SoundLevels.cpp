/*
 * Measures decoded samples and compares the results across a set of sounds. measureLevels takes
 * the peak from the raw samples, then sends each sample through two filters in series and finds
 * the loudest stretch of the squared output. levelProblems works only on those finished figures:
 * it derives the median loudness and writes a line for each sound that strays from it. The filters
 * carry state from sample to sample, so each measurement builds its own pair.
 */
#include "bake/SoundLevels.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace bake {
namespace {

constexpr double kPi = 3.141592653589793;

// A second-order filter section in direct form I.
struct Biquad {
    // The defaults pass the input through unchanged. The coefficients are already divided by a0,
    // so process needs no division.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be moved before the newer one is overwritten, or both delays would
        // hold the same sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of K-weighting (a high shelf for the head, a high pass below hearing's bass),
// designed for any sample rate from the meters' analogue prototype; at 48 kHz they give the
// published coefficients.
Biquad highShelf(int rate) {
    const double fc = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // lands on fc at any rate. vh is the treble gain, about 1.58 for 4 dB; low frequencies pass at
    // a gain of 1.
    const double k = std::tan(kPi * fc / rate), vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

Biquad highPass(int rate) {
    const double fc = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * fc / rate), a0 = 1 + k / q + k * k;
    Biquad f;
    // These three sum to zero, so a constant offset in the recording adds no loudness once the
    // filter has settled.
    f.b0 = 1;
    f.b1 = -2;
    f.b2 = 1;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

// Half of full scale gives about -6 dB. Silence has no logarithm and gets the floor of -200, the
// same value SoundLevels starts with.
double toDb(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -200; }

}  // namespace

SoundLevels measureLevels(const std::vector<float>& samples, int sampleRate) {
    SoundLevels levels;
    if (samples.empty() || sampleRate <= 0) return levels;
    levels.seconds = static_cast<double>(samples.size()) / sampleRate;
    double peak = 0;
    std::vector<double> weighted(samples.size());
    Biquad shelf = highShelf(sampleRate), pass = highPass(sampleRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(samples[i])));
        const double w = pass.process(shelf.process(samples[i]));
        weighted[i] = w * w;
    }
    levels.peakDb = toDb(peak);
    // Sliding 400 ms windows in 100 ms steps, as a momentary loudness meter reads.
    const std::size_t window = std::min(samples.size(), static_cast<std::size_t>(0.4 * sampleRate));
    // At 48 kHz a window is 19200 samples and a step 4800, so a sound of one second is read at 7
    // positions. The floor of 1 keeps the loop below moving at very low rates.
    const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(0.1 * sampleRate));
    double sum = 0;
    for (std::size_t i = 0; i < window; ++i) sum += weighted[i];
    double loudest = sum;
    std::size_t start = 0;
    while (start + window + step <= weighted.size()) {
        // Adds the samples that enter the window and takes off those that leave it, so the cost
        // does not grow with the window's length.
        for (std::size_t i = 0; i < step; ++i) sum += weighted[start + window + i] - weighted[start + i];
        start += step;
        loudest = std::max(loudest, sum);
    }
    const double meanSquare = loudest / static_cast<double>(window);
    // The factor is 10, not 20, because the mean square is already a power: 0.01 gives -0.691 - 20
    // = -20.691.
    levels.loudnessDb = meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200;
    return levels;
}

std::vector<std::string> levelProblems(const std::vector<NamedLevels>& sounds, double aboveDb, double belowDb,
                                       double maxPeakDb) {
    std::vector<std::string> problems;
    if (sounds.empty()) return problems;
    std::vector<double> loudness;
    for (const NamedLevels& s : sounds) loudness.push_back(s.levels.loudnessDb);
    std::sort(loudness.begin(), loudness.end());
    const std::size_t n = loudness.size();
    // An even count takes the mean of the middle two: -20, -18, -14 and -10 give -16. A single
    // extreme sound hardly moves a median, so it cannot hide itself by shifting the reference.
    const double median = n % 2 ? loudness[n / 2] : (loudness[n / 2 - 1] + loudness[n / 2]) / 2;
    for (const NamedLevels& s : sounds) {
        std::ostringstream line;
        line.precision(3);
        // The tests are chained, so a sound gets one line at most, and its peak is looked at only
        // when its loudness fits. A value exactly on a limit passes.
        if (s.levels.loudnessDb > median + aboveDb)
            line << s.name << " is " << s.levels.loudnessDb - median << " dB louder than the median of the sounds";
        else if (s.levels.loudnessDb < median - belowDb)
            line << s.name << " is " << median - s.levels.loudnessDb << " dB quieter than the median of the sounds";
        else if (s.levels.peakDb > maxPeakDb)
            line << s.name << " peaks at " << s.levels.peakDb << " dB, over " << maxPeakDb << " dB";
        if (!line.str().empty()) problems.push_back(line.str());
    }
    return problems;
}

}  // namespace bake
