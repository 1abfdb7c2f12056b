/*
 * Writes samples with the baker and reads them back through the separate parser, covering values
 * inside and outside the range -1 to 1.
 */
#include "bake/Wav.h"
#include "TempDir.h"
#include "WavFile.h"

#include <gtest/gtest.h>

namespace {

TEST(Wav, WritesA16BitMonoPcmFileThatReadsBack) {
    baketest::TempDir dir;
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f};
    bake::writeWav(dir.file("x.wav"), samples, 44100);
    baketest::WavFile w = baketest::parseWav(baketest::readText(dir.file("x.wav")));
    ASSERT_TRUE(w.valid) << w.problem;
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sampleRate, 44100);
    // Half scale is 0.5 * 32767 = 16383.5, so the tolerance of 1 accepts either way of rounding.
    const std::vector<std::int16_t> expected{0, 16384, -16384, 32767, -32767, 32767, -32767};  // clipped, not wrapped
    ASSERT_EQ(w.samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(w.samples[i], expected[i], 1) << i;
}

}  // namespace
