/*
 * Writes generated sine tones through the baker's Ogg encoder and reads them back, comparing
 * length, format and waveform. It also checks that encoding is repeatable and that unreadable
 * input or an unwritable target throws BakeError.
 */
#include "bake/BakeError.h"
#include "bake/Ogg.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<float> tone(double hz, double seconds, float level) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = level * static_cast<float>(std::sin(6.283185307 * hz * static_cast<double>(i) / 44100));
    return samples;
}

// The lossy codec keeps the exact length (a loop stays on the beat) and the waveform close.
TEST(Ogg, ASoundDecodesToItsExactLengthAndCloseToItsWave) {
    baketest::TempDir dir;
    for (double seconds : {0.05, 1.0, 2.3}) {
        SCOPED_TRACE(seconds);
        const std::vector<float> samples = tone(440, seconds, 0.5f);
        bake::writeOgg(dir.file("x.ogg"), samples, 44100);
        const bake::DecodedSound back = bake::readOgg(dir.file("x.ogg"));
        EXPECT_EQ(back.sampleRate, 44100);
        EXPECT_EQ(back.channels, 1);
        // Stops here on a mismatch, because the loop below indexes both buffers by the same
        // position.
        ASSERT_EQ(back.samples.size(), samples.size());
        double error = 0, energy = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            error += std::pow(back.samples[i] - samples[i], 2);
            energy += std::pow(samples[i], 2);
        }
        // Dividing by the tone's own energy makes the limit independent of its level.
        EXPECT_LT(error / energy, 0.01) << "more than 1 % of the energy lost to the codec";
        // A quarter of the size at two bytes a sample, plus 4096 bytes so that fixed headers do
        // not fail the shortest tone: 2205 samples allow 1102 + 4096 = 5198 bytes.
        EXPECT_LT(std::filesystem::file_size(dir.file("x.ogg")), samples.size() * 2 / 4 + 4096) << "hardly compressed";
    }
}

TEST(Ogg, TheSameSoundBakesTheSameBytes) {
    baketest::TempDir dir;
    const std::vector<float> samples = tone(330, 0.5, 0.4f);
    bake::writeOgg(dir.file("a.ogg"), samples, 44100);
    bake::writeOgg(dir.file("b.ogg"), samples, 44100);
    // A random stream serial number in the Ogg pages would already make these differ.
    EXPECT_EQ(baketest::readText(dir.file("a.ogg")), baketest::readText(dir.file("b.ogg")));
}

TEST(Ogg, AMissingOrDamagedFileIsAnError) {
    baketest::TempDir dir;
    EXPECT_THROW(bake::readOgg(dir.file("none.ogg")), bake::BakeError);
    // Begins with Ogg's page marker, so checking the first four bytes alone would let it through.
    EXPECT_THROW(bake::readOgg(dir.write("bad.ogg", "OggS but not really")), bake::BakeError);
    EXPECT_THROW(bake::writeOgg(dir.file("no/such/folder/x.ogg"), tone(440, 0.1, 0.5f), 44100), bake::BakeError);
}

}  // namespace
