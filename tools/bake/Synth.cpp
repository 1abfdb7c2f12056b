/*
 * Renders a recipe of voices and tracks into one buffer of float samples. parseNotes and
 * noteFrequency turn note text into beats and frequencies. renderRecipe fixes the total length,
 * adds every note into a buffer for its track, applies that track's echo, sums the tracks and
 * scales the result to the wanted peak. Loops and one-off effects part ways throughout: a loop has
 * a fixed length and its tails wrap to the start, while an effect is made long enough to ring out
 * and is faded at the ends.
 */
#include "bake/Synth.h"

#include "bake/BakeError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

namespace bake {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kQuiet = 6.9;  // time constants until an exponential falls to 1/1000

// The frequency ratio of an interval: 12 gives 2, an octave up, and -12 gives 0.5.
double semitones(double s) { return std::pow(2.0, s / 12.0); }

// Deterministic noise, so the same recipe always bakes the same file.
class Noise {
public:
    // A state of 0 would stay 0 through every shift and xor, so a zero seed is replaced by 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to the range from just above -1 to just below 1.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Chamberlin state-variable filter: one structure gives low, band and high pass.
class Svf {
public:
    double process(double input, double cutoff, double damping, int sampleRate, NoiseFilter kind) {
        // The cutoff is capped at a sixth of the rate, 8000 Hz at 48 kHz, where f reaches 2 *
        // sin(30 degrees) = 1. Higher values would bring this filter towards instability.
        double f = 2.0 * std::sin(3.14159265 * std::min(cutoff, sampleRate / 6.0) / sampleRate);
        // The order matters: low takes the previous band, high takes the new low, and band takes
        // the new high. Both states are updated whichever output is asked for.
        low_ += f * band_;
        double high = input - low_ - damping * band_;
        band_ += f * high;
        switch (kind) {
            case NoiseFilter::Lowpass: return low_;
            case NoiseFilter::Bandpass: return band_;
            case NoiseFilter::Highpass: return high;
        }
        return low_;
    }

private:
    double low_ = 0, band_ = 0;
};

// Level of a note at time t: a straight rise to 1, an exponential fall towards sustain, and from
// the gate on an exponential release. The release starts from the level reached at the gate, so a
// note cut short does not jump: attack 0.1 and gate 0.05 release from 0.5. With an attack of 0 the
// first branch is never taken, so nothing is divided by zero.
double envelope(const Voice& v, double t, double gate) {
    auto held = [&](double time) {
        if (time < v.attack) return time / v.attack;
        return v.sustain + (1 - v.sustain) * std::exp(-(time - v.attack) / v.decay);
    };
    if (t < gate) return held(t);
    return held(gate) * std::exp(-(t - gate) / v.release);
}

double ringLength(const Voice& v, double gate) {
    double free = v.sustain > 0 ? 1e9 : v.attack + v.decay * kQuiet;
    return std::min({free, gate + v.release * kQuiet, 8.0});
}

// One sample of the waveform. The pitch lives wholly in phase, in radians; t serves only for what
// fades as the note ages.
double oscillator(const Voice& v, double phase, double t, Noise& noise) {
    switch (v.wave) {
        case Wave::Sine: return std::sin(phase);
        // The arcsine of a sine runs in straight lines between -pi/2 and pi/2; the factor brings
        // that to -1 to 1.
        case Wave::Triangle: return 2.0 / 3.14159265 * std::asin(std::sin(phase));
        case Wave::Fm: {
            // The modulation fades with its own time constant, so the tone begins rich in
            // overtones and settles towards a plain sine.
            double depth = v.index * std::exp(-t / v.indexDecay);
            return std::sin(phase + depth * std::sin(phase * v.ratio));
        }
        case Wave::Additive: {
            double sum = 0;
            // Each partial fades at its own pace, on top of the envelope that renderNote applies
            // to the whole note.
            for (const Partial& p : v.partials)
                sum += p.amplitude * std::sin(phase * p.ratio) * std::exp(-t / (v.decay * p.decayScale));
            return sum;
        }
        case Wave::Noise: return noise.next();
    }
    return 0;
}

// Adds one note of one voice into the buffer, wrapping round a loop.
void renderNote(const Voice& v, double frequency, double velocity, double startSec, double gateSec, bool wrap,
                std::vector<double>& out, int sampleRate, Noise& noise) {
    const double length = ringLength(v, gateSec);
    const std::size_t count = static_cast<std::size_t>(length * sampleRate);
    const std::size_t first = static_cast<std::size_t>(startSec * sampleRate);
    // Filter and phases start afresh for each note, so no note depends on what sounded before it.
    Svf filter;
    double phase = 0, phase2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        // In a loop, a tail that runs past the end is added to the start: sample 49000 of a 48000
        // buffer goes to 1000. Otherwise the note is cut at the end.
        if (wrap) at %= out.size();
        else if (at >= out.size()) break;
        double t = static_cast<double>(i) / sampleRate;
        double pitch = 1.0;
        // The slide grows evenly in semitones until slideTime and then holds its final pitch.
        if (v.slide != 0) pitch *= semitones(v.slide * std::min(1.0, t / v.slideTime));
        if (v.vibratoDepth != 0) pitch *= semitones(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t));
        double f = frequency * pitch;
        // The phase is accumulated step by step rather than computed as frequency times t, so a
        // changing pitch bends the wave without a jump.
        phase += kTwoPi * f / sampleRate;
        double sample;
        if (v.wave == Wave::Noise) {
            double progress = gateSec > 0 ? std::min(1.0, t / gateSec) : 1.0;
            // The sweep moves by equal ratios, as pitch is heard: from 400 to 1600 Hz it stands at
            // 800 halfway through the gate. An end of 0 or less means a constant cutoff.
            double cutoff = v.cutoffEnd > 0 ? v.cutoff * std::pow(v.cutoffEnd / v.cutoff, progress) : v.cutoff;
            // Slide and vibrato move the cutoff here, while the note's own frequency has no effect
            // on noise. The resonance goes in as the damping, so a smaller number rings more.
            sample = filter.process(noise.next(), cutoff * pitch, v.resonance, sampleRate, v.filter);
        } else {
            sample = oscillator(v, phase, t, noise);
            if (v.detuneCents != 0) {
                // The second oscillator keeps its own phase, since it runs at a slightly different
                // speed; 1200 cents make an octave. Averaging the two keeps the level in range.
                phase2 += kTwoPi * f * std::pow(2.0, v.detuneCents / 1200.0) / sampleRate;
                sample = 0.5 * (sample + oscillator(v, phase2, t, noise));
            }
        }
        out[at] += sample * velocity * envelope(v, t, gateSec);
    }
}

// Adds repeats of the buffer to itself, each one weaker by the feedback. A delay shorter than a
// sample, or as long as the whole buffer, leaves the sound untouched.
void applyEcho(std::vector<double>& buffer, const Echo& echo, int sampleRate, bool wrap) {
    if (echo.delay <= 0) return;
    const std::size_t delay = static_cast<std::size_t>(echo.delay * sampleRate);
    if (delay == 0 || delay >= buffer.size()) return;
    std::vector<double> wet(buffer.size(), 0.0);
    // Two passes round a loop carry the echoes of the loop's end into its start.
    for (int pass = 0; pass < (wrap ? 2 : 1); ++pass)
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            // In a loop the source wraps round: with a delay of 100, sample 30 reads the one 70
            // before the end. The second pass overwrites wet instead of adding to it, so nothing
            // is counted twice.
            std::size_t from;
            if (i >= delay) from = i - delay;
            else if (wrap) from = i + buffer.size() - delay;
            else continue;
            wet[i] = (buffer[from] + wet[from]) * echo.feedback;
        }
    // Dividing by the feedback makes the first echo exactly mix strong: feedback 0.5 and mix 0.3
    // give echoes of 0.3, 0.15 and so on. The small floor avoids dividing by zero; with no
    // feedback wet is all zero and no echo is heard.
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] += wet[i] * echo.mix / std::max(echo.feedback, 1e-6);
}

// A few milliseconds of fade at both ends: an effect neither starts nor stops with a click.
void fadeEnds(std::vector<float>& out, std::size_t fade) {
    // In a very short sound the two fades may meet in the middle but not overlap. The factor
    // starts at 0, so the first and last samples become exactly zero.
    fade = std::min(out.size() / 2, fade);
    for (std::size_t i = 0; i < fade; ++i) {
        float k = static_cast<float>(i) / fade;
        out[i] *= k;
        out[out.size() - 1 - i] *= k;
    }
}

// A loop is continuous round its seam already; turning it so that it starts where the wave crosses zero
// (within a few milliseconds of the downbeat) also makes it start and end at silence, with no fade to dip.
void startAtZeroCrossing(std::vector<float>& out, std::size_t window) {
    const std::size_t n = out.size();
    if (n < 2 || window == 0) return;
    // Half the length is enough, as the search goes both ways from the downbeat.
    window = std::min(window, n / 2);
    std::size_t best = 0;
    // A start is judged by its own sample and the one before it, because after turning these
    // become the first and the last of the loop.
    float bestLevel = std::abs(out[0]) + std::abs(out[n - 1]);
    for (std::size_t step = 1; step <= window; ++step)
        for (std::size_t at : {step, n - step}) {
            float level = std::abs(out[at]) + std::abs(out[(at + n - 1) % n]);
            // Only a strictly lower level wins, so among equals the start nearest the downbeat is
            // kept.
            if (level < bestLevel) {
                bestLevel = level;
                best = at;
            }
        }
    // Rotation loses no sample, so the loop keeps its exact length and its beat.
    std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(best), out.end());
}

double trackBeats(const Track& track) {
    double beats = 0;
    for (const Note& n : track.notes) beats += n.beats;
    return beats * track.repeat;
}

}  // namespace

// Accepts a raw frequency such as "f523.5", or a letter, an optional # or b, and an octave. The
// letters are counted in semitones from A, and octaves change at C, so C is -9 and B is +2. "A4"
// gives 440 Hz; "Bb3" gives 2 - 1 - 12 = -11 semitones, about 233 Hz.
double noteFrequency(const std::string& name) {
    if (name.size() > 1 && name[0] == 'f') {
        double hz = std::atof(name.c_str() + 1);
        if (hz > 0) return hz;
    }
    static const std::map<char, int> steps{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
    if (name.size() < 2 || !steps.count(name[0])) throw BakeError("bad note name \"" + name + "\"");
    int semitone = steps.at(name[0]);
    std::size_t at = 1;
    if (name[at] == '#') { ++semitone; ++at; }
    else if (name[at] == 'b') { --semitone; ++at; }
    // With digits alone allowed here, std::stoi below always has a number to read, and a negative
    // octave is refused.
    if (at >= name.size() || name.find_first_not_of("0123456789", at) != std::string::npos)
        throw BakeError("bad note name \"" + name + "\"");
    int octave = std::stoi(name.substr(at));
    return 440.0 * semitones(semitone + 12.0 * (octave - 4));
}

std::vector<Note> parseNotes(const std::string& text) {
    std::vector<Note> notes;
    std::istringstream words(text);
    std::string token;
    while (words >> token) {
        Note note;
        std::string pitch = token;
        // The velocity is cut off first and the beats after it, so a token must give them in the
        // order shown.
        if (auto at = pitch.find('@'); at != std::string::npos) {
            note.velocity = std::atof(pitch.c_str() + at + 1);
            pitch.resize(at);
        }
        if (auto slash = pitch.find('/'); slash != std::string::npos) {
            note.beats = std::atof(pitch.c_str() + slash + 1);
            pitch.resize(slash);
        }
        // atof yields 0 for text that is no number, so "C4/x" fails on its beats. A trailing plus
        // needs its own test, because getline would return no empty part after it.
        if (note.beats <= 0 || note.velocity < 0 || pitch.empty() || pitch.back() == '+')
            throw BakeError("bad note \"" + token + "\"");
        // A rest keeps its beats but has no frequencies, so it moves time on in renderRecipe
        // without a sound.
        if (pitch != "r") {
            std::istringstream parts(pitch);
            std::string part;
            while (std::getline(parts, part, '+')) note.frequencies.push_back(noteFrequency(part));
        }
        notes.push_back(note);
    }
    return notes;
}

std::vector<float> renderRecipe(const Recipe& recipe) {
    std::map<std::string, const Voice*> voices;
    // The map points into the recipe, which outlives this call. If a name occurs twice, the later
    // voice is used.
    for (const auto& [name, voice] : recipe.voices) voices[name] = &voice;
    const double beatSec = 60.0 / recipe.bpm;
    const int rate = recipe.sampleRate;

    double totalSec = recipe.loop ? recipe.loopBeats * beatSec : 0;
    if (!recipe.loop)
        for (const Track& track : recipe.tracks) {
            auto it = voices.find(track.voice);
            if (it == voices.end()) throw BakeError("a track plays the unknown voice \"" + track.voice + "\"");
            // The ring of the last note is added after the track's final beat. At 120 bpm a track
            // of 4 beats ends at 2 s, and the buffer runs on until that note has died away.
            double lastGate = track.notes.empty() ? 0 : track.notes.back().beats * track.gate * beatSec;
            totalSec = std::max(totalSec, (track.startBeat + trackBeats(track)) * beatSec +
                                              ringLength(*it->second, lastGate));
        }
    if (totalSec <= 0) throw BakeError("the recipe makes no sound");
    // Effects are seconds long and music loops a minute or two; a longer recipe is a typing slip that
    // would eat memory and time.
    constexpr double kLongest = 180;
    if (totalSec > kLongest)
        throw BakeError("the recipe would last " + std::to_string(totalSec) + " s, more than 180 s");
    // Multiplied as doubles, so a huge repeat count cannot overflow before it is compared.
    for (const Track& track : recipe.tracks)
        if (static_cast<double>(track.repeat) * static_cast<double>(track.notes.size()) > 100000)
            throw BakeError("a track of voice \"" + track.voice + "\" plays more than 100000 notes");
    // A loop is exactly its beats long, so that playing it again and again keeps the beat.
    const std::size_t length = recipe.loop ? static_cast<std::size_t>(std::llround(totalSec * rate))
                                           : static_cast<std::size_t>(std::ceil(totalSec * rate)) + 1;
    std::vector<double> mix(length, 0.0);

    // One generator runs through all tracks and notes, so reordering them changes which noise each
    // one gets, though the same recipe still repeats exactly.
    Noise noise(12345);
    for (const Track& track : recipe.tracks) {
        auto it = voices.find(track.voice);
        if (it == voices.end()) throw BakeError("a track plays the unknown voice \"" + track.voice + "\"");
        // Each track has its own buffer so that its echo repeats only its own notes.
        std::vector<double> buffer(mix.size(), 0.0);
        double beat = track.startBeat;
        for (int r = 0; r < track.repeat; ++r)
            for (const Note& note : track.notes) {
                // The notes of a chord share one start. The gate shortens how long they are held
                // but not the beats added below, so the rhythm stays the same.
                for (double f : note.frequencies)
                    renderNote(*it->second, f, note.velocity * track.gain, beat * beatSec,
                               note.beats * track.gate * beatSec, recipe.loop, buffer, rate, noise);
                beat += note.beats;
            }
        applyEcho(buffer, track.echo, rate, recipe.loop);
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += buffer[i];
    }

    double loudest = 0;
    for (double s : mix) loudest = std::max(loudest, std::abs(s));
    // Voices at zero velocity or gain, or rests alone, leave silence, and the scaling below would
    // divide by it.
    if (loudest <= 0) throw BakeError("the recipe makes no sound");
    std::vector<float> out(mix.size());
    // Only the balance between tracks matters, since the loudest sample always ends at peak: with
    // a loudest of 2.5 and a peak of 0.8, a sample of 1.25 becomes 0.4.
    for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] / loudest * recipe.peak);

    // At 48 kHz the search reaches 240 samples either way and the fade covers 144 at each end.
    if (recipe.loop) startAtZeroCrossing(out, static_cast<std::size_t>(0.005 * rate));
    else fadeEnds(out, static_cast<std::size_t>(0.003 * rate));
    return out;
}

}  // namespace bake
