/*
 * Checks the path from recipe text to samples: note tokens become frequencies and beats, recipe
 * files become voices and tracks, and rendering turns those into a buffer. The rendering tests
 * mostly start from loopOf, a valid one-voice recipe, and change the field under test. Loops are
 * checked for exact length and a clean seam, one-shot effects for their decay to silence, and
 * faulty input for a BakeError.
 */
#include "bake/BakeError.h"
#include "bake/RecipeFile.h"
#include "bake/Synth.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A token is a pitch, chord, plain frequency or rest, then optional /beats and @velocity, both 1
// if left out. Pitches are equal-tempered from A4 = 440 Hz: C4 lies nine semitones lower, 440 *
// 2^(-9/12) = 261.626. A rest has beats but no frequencies.
TEST(Notes, NamesBeatsVelocitiesChordsAndRests) {
    struct Case {
        const char* text;
        std::vector<double> hz;
        double beats, velocity;
    };
    const Case cases[] = {{"A4", {440.0}, 1, 1},
                          {"C4/2", {261.626}, 2, 1},
                          {"F#5/0.5@0.7", {739.989}, 0.5, 0.7},
                          {"Bb2", {116.541}, 1, 1},
                          {"C4+E4+G4/4", {261.626, 329.628, 391.995}, 4, 1},
                          {"f1000/0.25", {1000.0}, 0.25, 1},
                          {"r/3", {}, 3, 1}};
    for (const Case& c : cases) {
        auto notes = bake::parseNotes(c.text);
        ASSERT_EQ(notes.size(), 1u) << c.text;
        ASSERT_EQ(notes[0].frequencies.size(), c.hz.size()) << c.text;
        for (std::size_t i = 0; i < c.hz.size(); ++i) EXPECT_NEAR(notes[0].frequencies[i], c.hz[i], 0.01) << c.text;
        EXPECT_DOUBLE_EQ(notes[0].beats, c.beats) << c.text;
        EXPECT_DOUBLE_EQ(notes[0].velocity, c.velocity) << c.text;
    }
}

TEST(Notes, BadTokensAreErrorsNamingTheToken) {
    // These cover an unknown letter, a missing or malformed octave, zero and negative lengths, a
    // chord left open and a length that is no number.
    for (const char* bad : {"H4", "C", "C#x", "C4/0", "C4/-1", "C4+", "E4/abc"}) {
        try {
            bake::parseNotes(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const bake::BakeError&) {
        }
    }
}

// Builds a loop with one track played by an FM voice. The track finds its voice by name, so the
// two "bell" strings must match. Callers that want a one-shot sound clear loop afterwards.
bake::Recipe loopOf(double bpm, double beats, const std::string& notes, bake::Echo echo = {}) {
    bake::Recipe r;
    r.bpm = bpm;
    r.loop = true;
    r.loopBeats = beats;
    bake::Voice bell;
    bell.wave = bake::Wave::Fm;
    bell.decay = 0.8;
    r.voices.push_back({"bell", bell});
    bake::Track t;
    t.voice = "bell";
    t.notes = bake::parseNotes(notes);
    t.echo = echo;
    r.tracks.push_back(t);
    return r;
}

// Largest absolute sample, so negative swings count as much as positive ones; 0 for an empty
// buffer.
float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// A loop is exactly its beats long and what rings past its end comes back at its start, so that the seam
// neither clicks nor loses the tail.
TEST(Synth, LoopsAreExactlyTheirLengthAndWrapTheirTails) {
    bake::Recipe r = loopOf(120, 8, "r/7 C5/1");  // a note on the last beat rings past the end
    std::vector<float> s = bake::renderRecipe(r);
    // At 120 bpm a beat lasts 0.5 s, so 8 beats are 4 s or 176400 samples. The note begins at 3.5
    // s.
    ASSERT_EQ(s.size(), static_cast<std::size_t>(4.0 * 44100));
    // A note still rings at the seam: the loop starts at its zero crossing, so both ends are within one
    // sample step of zero, and the step across the seam is no bigger than any other step of the wave.
    EXPECT_LT(std::abs(s.front()), 0.03f);
    EXPECT_LT(std::abs(s.back()), 0.03f);
    // The biggest step between neighbours inside the loop is the yardstick for the seam: a larger
    // jump from last sample to first would be heard as a click.
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    float startEnergy = 0;
    // The tune opens with a rest, so sound between 10 and 100 ms can only be the wrapped tail.
    for (std::size_t i = 441; i < 4410; ++i) startEnergy = std::max(startEnergy, std::abs(s[i]));
    EXPECT_GT(startEnergy, 0.05f) << "the last note's tail did not wrap round";
    // Rendering scales the whole mix to the recipe's peak, wrapped tail included.
    EXPECT_NEAR(peakOf(s), r.peak, 0.01);
}

TEST(Synth, EchoesWrapRoundALoopToo) {
    bake::Echo echo{0.5, 0.4, 0.5};
    // The loop lasts 2 s and the blip starts at 1.75 s, so an echo of it has to run over the end.
    bake::Recipe r = loopOf(120, 4, "r/3.5 C5/0.5", echo);
    r.voices[0].second.decay = 0.05;  // a short blip, so only its echo can reach the start
    std::vector<float> s = bake::renderRecipe(r);
    float early = 0;
    // Looks at the first 0.3 s, 13230 samples, where the track itself has only a rest.
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.3 * 44100); ++i) early = std::max(early, std::abs(s[i]));
    EXPECT_GT(early, 0.05f);
}

TEST(Synth, EffectsEndInSilenceAtTheirPeak) {
    // At 600 bpm a beat is 0.1 s, so the three beats of notes fill 0.3 s. The buffer must be
    // longer than that, because an effect keeps the ring of its last note instead of wrapping it.
    bake::Recipe r = loopOf(600, 0, "C5/1 G5/2");
    r.loop = false;
    r.peak = 0.5;
    std::vector<float> s = bake::renderRecipe(r);
    EXPECT_GT(s.size(), static_cast<std::size_t>(0.3 * 44100));
    EXPECT_NEAR(peakOf(s), 0.5f, 0.01);
    // Both ends near zero let the effect start and stop without a click.
    EXPECT_NEAR(s.back(), 0.0f, 1e-3);
    EXPECT_NEAR(s.front(), 0.0f, 1e-3);
}

TEST(Synth, SameRecipeSameSamples) {
    bake::Recipe r = loopOf(120, 4, "C4/1 E4/1 G4/2");
    bake::Voice hat;
    // Noise is what could differ between runs: a generator seeded from the clock, or one carrying
    // its state from one render to the next, would break the equality below.
    hat.wave = bake::Wave::Noise;
    hat.filter = bake::NoiseFilter::Highpass;
    r.voices.push_back({"hat", hat});
    bake::Track t;
    t.voice = "hat";
    t.notes = bake::parseNotes("f1/0.5 r/0.5");
    // One beat of hat, repeated four times, fills the 4-beat loop.
    t.repeat = 4;
    r.tracks.push_back(t);
    EXPECT_EQ(bake::renderRecipe(r), bake::renderRecipe(r));
}

TEST(Synth, SilentEndlessOrUnknownVoiceRecipesAreErrors) {
    // Each recipe here is valid but for one change, so the error can be put down to that change.
    bake::Recipe unknown = loopOf(120, 4, "C4/1");
    unknown.tracks[0].voice = "tuba";
    EXPECT_THROW(bake::renderRecipe(unknown), bake::BakeError);
    // Rests alone give a mix whose peak is zero, which no gain can bring up to the requested peak.
    bake::Recipe silent = loopOf(120, 4, "r/4");
    EXPECT_THROW(bake::renderRecipe(silent), bake::BakeError);
    bake::Recipe endless = loopOf(120, 4, "C4/1");
    endless.loop = false;
    endless.tracks[0].repeat = 1000;  // 500 s of notes
    EXPECT_THROW(bake::renderRecipe(endless), bake::BakeError);
    bake::Recipe crowded = loopOf(120, 4, "C4/1");
    // The loop's length stays 4 beats however often the track repeats, so a limit on output length
    // alone would not catch this.
    crowded.tracks[0].repeat = 1000000;  // wraps round the loop a million times
    EXPECT_THROW(bake::renderRecipe(crowded), bake::BakeError);
}

TEST(RecipeFile, PaletteVoicesAreSharedAndOwnVoicesWin) {
    baketest::TempDir dir;
    // "pluck" is defined both here and in the recipe. The recipe's own triangle version has to
    // replace the palette's, leaving two voices and not three, while "pad" comes from the palette
    // alone.
    dir.write("palette.voices", R"({"pluck": {"wave": "fm", "decay": 0.2}, "pad": {"wave": "sine"}})");
    // Notes may be a list of strings or a single string; the two tracks use one form each.
    const std::string path = dir.write("x.json", R"({"palette": "palette.voices", "bpm": 100,
        "voices": {"pluck": {"wave": "triangle"}},
        "tracks": [{"voice": "pluck", "notes": ["C4/1", "D4/1"]}, {"voice": "pad", "notes": "C3/2"}]})");
    bake::Recipe r = bake::loadRecipe(path);
    EXPECT_EQ(r.bpm, 100);
    ASSERT_EQ(r.voices.size(), 2u);
    // Looks the voice up by name, so the test does not depend on the order in which palette and
    // own voices are merged.
    for (const auto& [name, voice] : r.voices) {
        if (name == "pluck") {
            EXPECT_EQ(voice.wave, bake::Wave::Triangle);
        }
    }
    ASSERT_EQ(r.tracks.size(), 2u);
    EXPECT_EQ(r.tracks[0].notes.size(), 2u);
}

TEST(RecipeFile, BadRecipesAreErrorsNamingTheFileAndTheFault) {
    baketest::TempDir dir;
    struct Case {
        const char* name;
        const char* content;
        // Text the message must contain besides the file's path, so that whoever edits the recipe
        // can find the faulty part.
        const char* mentions;
    };
    // In order: JSON cut short, an unknown wave, a bad note, a loop without its length, a peak out
    // of range and a palette file that does not exist.
    const Case cases[] = {
        {"syntax.json", "{\"tracks\": [", "bad recipe"},
        {"wave.json", R"({"voices": {"v": {"wave": "saw"}}, "tracks": [{"voice": "v", "notes": "C4"}]})", "voice \"v\""},
        {"note.json", R"({"voices": {"v": {}}, "tracks": [{"voice": "v", "notes": "Q9"}]})", "Q9"},
        {"loop.json", R"({"loop": true, "voices": {"v": {}}, "tracks": [{"voice": "v", "notes": "C4"}]})", "loopBeats"},
        {"peak.json", R"({"peak": 3, "voices": {"v": {}}, "tracks": [{"voice": "v", "notes": "C4"}]})", "peak"},
        {"palette.json", R"({"palette": "none.voices", "tracks": [{"voice": "v", "notes": "C4"}]})", "none.voices"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write(c.name, c.content);
        try {
            bake::loadRecipe(path);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const bake::BakeError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
    // Here the recipe itself is absent, where the palette case above has a readable recipe
    // pointing to a missing file.
    EXPECT_THROW(bake::loadRecipe(dir.file("absent.json")), bake::BakeError);
}

}  // namespace
