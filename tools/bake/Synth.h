#pragma once
// A small synthesizer for the game's effects and music loops: voices (sine, FM, additive, noise)
// with envelopes and pitch slides, played by tracks of notes on a beat grid.
#include <string>
#include <vector>

namespace bake {

enum class Wave { Sine, Triangle, Fm, Additive, Noise };
enum class NoiseFilter { Lowpass, Bandpass, Highpass };

struct Partial {
    double ratio = 1;      // frequency multiple of the note
    double amplitude = 1;
    double decayScale = 1; // this partial dies away faster (<1) or slower (>1) than the voice
};

struct Voice {
    Wave wave = Wave::Sine;
    double attack = 0.005;   // seconds, linear rise
    double decay = 0.3;      // seconds, exponential time constant toward the sustain level
    double sustain = 0;      // level held while the note is down
    double release = 0.08;   // seconds, exponential time constant after the note ends
    double ratio = 2;        // FM: modulator frequency / carrier frequency
    double index = 1;        // FM: modulation depth at the note start
    double indexDecay = 0.2; // FM: seconds, the sound mellows as the depth dies away
    std::vector<Partial> partials;
    NoiseFilter filter = NoiseFilter::Lowpass;
    double cutoff = 2000;    // noise: filter frequency at the start, Hz
    double cutoffEnd = 0;    // noise: filter frequency at the end of the gate (0: constant)
    double resonance = 0.7;  // noise: filter damping, lower rings more
    double slide = 0;        // semitones the pitch glides over slideTime
    double slideTime = 0.1;
    double vibratoDepth = 0; // semitones
    double vibratoRate = 5;  // Hz
    double detuneCents = 0;  // a second oscillator this far sharp thickens the tone
};

struct Note {
    std::vector<double> frequencies;  // empty: a rest
    double beats = 1;                 // how long the note is held and how far the next one starts
    double velocity = 1;
};

struct Echo {
    double delay = 0;  // seconds; 0 means no echo
    double feedback = 0.3;
    double mix = 0.3;
};

struct Track {
    std::string voice;
    double gain = 1;
    double startBeat = 0;
    int repeat = 1;
    double gate = 0.9;  // fraction of each note's beats that the note is held down
    std::vector<Note> notes;
    Echo echo;
};

struct Recipe {
    double bpm = 120;
    bool loop = false;
    double loopBeats = 0;  // a loop's length; notes ringing past it wrap round to the start
    double peak = 0.7;     // the mix is scaled so its loudest sample reaches this
    int sampleRate = 44100;
    std::vector<std::pair<std::string, Voice>> voices;
    std::vector<Track> tracks;
};

// "C5/1 E5+G5/0.5@0.7 r/2": note names (or f<Hz>) joined by "+", beats after "/", velocity after "@".
// Throws BakeError with the offending token.
std::vector<Note> parseNotes(const std::string& text);
double noteFrequency(const std::string& name);

// Mono samples in -1..1. Throws BakeError for a track naming an unknown voice.
std::vector<float> renderRecipe(const Recipe& recipe);

}  // namespace bake
