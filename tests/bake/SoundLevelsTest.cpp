/*
 * Feeds sine tones of known level to the loudness measurement and compares peak, loudness and
 * duration with expected values. A second group builds named levels by hand and checks which of
 * them levelProblems reports, and in what order.
 */
#include "bake/SoundLevels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<float> tone(double hz, double seconds, double level, int rate = 44100) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(level * std::sin(6.283185307 * hz * static_cast<double>(i) / rate));
    return samples;
}

// A full-scale 1 kHz sine reads -3.01 LUFS on a loudness meter at any rate; the weighting lifts the
// treble a little and all but ignores deep bass.
TEST(SoundLevels, ReadsAsALoudnessMeterDoes) {
    // A level of 0.1 is 20 log10(0.1) = -20 dB, which lowers peak and loudness alike: -3.01
    // becomes -23.01. The 48000 row catches a weighting filter fixed to one sample rate.
    struct Case {
        double hz, level;
        int rate;
        double peakDb, loudness, tolerance;
    } cases[] = {
        {1000, 1.0, 44100, 0.0, -3.01, 0.1},
        {1000, 1.0, 48000, 0.0, -3.01, 0.1},
        {1000, 0.1, 44100, -20.0, -23.01, 0.1},
        {4000, 1.0, 44100, 0.0, -3.01 + 3.28, 0.2},
        {20, 1.0, 44100, 0.0, -3.01 - 13.96, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz at " << c.level << ", " << c.rate << " Hz");
        const bake::SoundLevels l = bake::measureLevels(tone(c.hz, 2, c.level, c.rate), c.rate);
        // Samples need not land exactly on the crest of the wave, so the peak gets a small
        // tolerance.
        EXPECT_NEAR(l.peakDb, c.peakDb, 0.05);
        EXPECT_NEAR(l.loudnessDb, c.loudness, c.tolerance);
        EXPECT_NEAR(l.seconds, 2.0, 1e-3);
    }
}

// The loudest 400 ms count: a long quiet tail does not hide a loud burst, and a short sound is
// measured over its own length.
TEST(SoundLevels, TheLoudestMomentCounts) {
    // The burst outlasts the 400 ms window, so one window can lie wholly inside it. Averaged over
    // all 5.5 s it would read about 10.4 dB lower, near -13.4.
    std::vector<float> burstThenQuiet = tone(1000, 0.5, 1.0);
    const std::vector<float> tail = tone(1000, 5, 0.01);
    burstThenQuiet.insert(burstThenQuiet.end(), tail.begin(), tail.end());
    EXPECT_NEAR(bake::measureLevels(burstThenQuiet, 44100).loudnessDb, -3.01, 0.3);
    // Dividing this 100 ms tone by a full 400 ms window would read 6 dB too low.
    EXPECT_NEAR(bake::measureLevels(tone(1000, 0.1, 1.0), 44100).loudnessDb, -3.01, 0.3);
    // Silence and an empty buffer must give a very low figure; NaN would fail these comparisons.
    EXPECT_LT(bake::measureLevels(std::vector<float>(4410, 0.0f), 44100).loudnessDb, -150);
    EXPECT_LT(bake::measureLevels({}, 44100).loudnessDb, -150);
}

TEST(SoundLevels, NamesTheSoundsThatStandOut) {
    auto at = [](const std::string& name, double loudness, double peak = -3) {
        bake::NamedLevels s;
        s.name = name;
        s.levels.loudnessDb = loudness;
        s.levels.peakDb = peak;
        return s;
    };
    const std::vector<bake::NamedLevels> fine{at("a", -14), at("b", -16), at("c", -12), at("d", -19)};
    EXPECT_TRUE(bake::levelProblems(fine, 6, 12, -1).empty());

    // The clipped entry has an ordinary loudness of -15 and stands out only by its peak, -0.2
    // against the limit of -1.
    const std::vector<bake::NamedLevels> mixed{at("a", -14), at("b", -16), at("loud", -6), at("quiet", -30),
                                               at("clipped", -15, -0.2)};
    const auto problems = bake::levelProblems(mixed, 6, 12, -1);
    ASSERT_EQ(problems.size(), 3u);
    // rfind from position 0 returns 0 only if the message starts with this text.
    EXPECT_EQ(problems[0].rfind("loud is", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("quiet is", 0), 0u) << problems[1];
    EXPECT_EQ(problems[2].rfind("clipped peaks", 0), 0u) << problems[2];
}

}  // namespace
