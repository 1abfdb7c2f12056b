/*
 * Turns a JSON recipe into voices and tracks, checking values on the way. Voices are gathered from
 * an optional palette file and the recipe itself, then converted one by one, and the tracks follow
 * with their note text parsed. Most keys are optional and fall back to the defaults of the
 * structure being filled. Failures from any of these steps come together in the loader, which
 * reports them as one error type that starts with the recipe's path.
 */
#include "bake/RecipeFile.h"

#include "bake/BakeError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace bake {
namespace {

using nlohmann::json;

Wave waveNamed(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "fm") return Wave::Fm;
    if (name == "additive") return Wave::Additive;
    if (name == "noise") return Wave::Noise;
    throw BakeError("unknown wave \"" + name + "\" (sine, triangle, fm, additive, noise)");
}

NoiseFilter filterNamed(const std::string& name) {
    if (name == "lowpass") return NoiseFilter::Lowpass;
    if (name == "bandpass") return NoiseFilter::Bandpass;
    if (name == "highpass") return NoiseFilter::Highpass;
    throw BakeError("unknown filter \"" + name + "\" (lowpass, bandpass, highpass)");
}

Voice voiceFrom(const json& j) {
    Voice v;
    // A voice that names no wave is a sine. A value of the wrong JSON type throws from the library
    // and is reported by loadRecipe as a bad recipe.
    v.wave = waveNamed(j.value("wave", "sine"));
    // The times are raised to a small positive minimum, so a 0 or a negative number in the file
    // never reaches the Voice.
    v.attack = std::max(1e-4, j.value("attack", v.attack));
    v.decay = std::max(1e-3, j.value("decay", v.decay));
    v.sustain = j.value("sustain", v.sustain);
    v.release = std::max(1e-3, j.value("release", v.release));
    v.ratio = j.value("ratio", v.ratio);
    v.index = j.value("index", v.index);
    v.indexDecay = std::max(1e-3, j.value("indexDecay", v.indexDecay));
    if (j.contains("partials"))
        for (const json& p : j.at("partials")) {
            if (!p.is_array() || p.size() < 2) throw BakeError("a partial is [ratio, amplitude, decayScale]");
            // The third number is optional: [2, 0.5] becomes ratio 2, amplitude 0.5 and decayScale
            // 1.
            v.partials.push_back({p[0].get<double>(), p[1].get<double>(), p.size() > 2 ? p[2].get<double>() : 1.0});
        }
    if (v.wave == Wave::Additive && v.partials.empty()) throw BakeError("an additive voice needs partials");
    // Read for every wave, so a misspelt filter is an error even in a voice that is not noise.
    v.filter = filterNamed(j.value("filter", "lowpass"));
    v.cutoff = j.value("cutoff", v.cutoff);
    v.cutoffEnd = j.value("cutoffEnd", v.cutoffEnd);
    v.resonance = j.value("resonance", v.resonance);
    v.slide = j.value("slide", v.slide);
    v.slideTime = std::max(1e-3, j.value("slideTime", v.slideTime));
    v.vibratoDepth = j.value("vibratoDepth", v.vibratoDepth);
    v.vibratoRate = j.value("vibratoRate", v.vibratoRate);
    v.detuneCents = j.value("detuneCents", v.detuneCents);
    return v;
}

Track trackFrom(const json& j) {
    Track t;
    t.voice = j.at("voice").get<std::string>();
    t.gain = j.value("gain", t.gain);
    t.startBeat = j.value("start", t.startBeat);
    // Zero or a negative repeat still plays once.
    t.repeat = std::max(1, j.value("repeat", t.repeat));
    t.gate = j.value("gate", t.gate);
    // Notes may be one string or a list of strings (one a bar reads best).
    const json& notes = j.at("notes");
    std::string text;
    if (notes.is_string()) text = notes.get<std::string>();
    else for (const json& bar : notes) text += bar.get<std::string>() + " ";
    t.notes = parseNotes(text);
    if (j.contains("echo")) {
        const json& e = j.at("echo");
        // Without a delay key this is 0, whereas feedback and mix keep the Echo's own defaults.
        t.echo.delay = e.value("delay", 0.0);
        t.echo.feedback = e.value("feedback", t.echo.feedback);
        t.echo.mix = e.value("mix", t.echo.mix);
    }
    return t;
}

json readJson(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw BakeError(path + ": no such file");
    return json::parse(file);
}

}  // namespace

Recipe loadRecipe(const std::string& path) {
    // Tested outside the try block, which would otherwise put the path in front of the message a
    // second time.
    if (!std::filesystem::exists(path)) throw BakeError(path + ": no such recipe file");
    try {
        json j = readJson(path);
        Recipe r;
        r.bpm = j.value("bpm", r.bpm);
        r.loop = j.value("loop", r.loop);
        r.loopBeats = j.value("loopBeats", r.loopBeats);
        r.peak = j.value("peak", r.peak);
        if (r.bpm <= 0) throw BakeError("bpm must be positive");
        if (r.peak <= 0 || r.peak > 1) throw BakeError("peak must be above 0 and at most 1");
        // loopBeats matters only when loop is set; otherwise any value is accepted.
        if (r.loop && r.loopBeats <= 0) throw BakeError("a loop needs loopBeats");
        // Shared voices come from a palette file beside the recipe; the recipe's own voices take precedence.
        json voices = json::object();
        if (j.contains("palette")) {
            // The palette is looked up from the recipe's folder, so the working directory has no
            // influence unless path is itself relative.
            auto palettePath = std::filesystem::path(path).parent_path() / j.at("palette").get<std::string>();
            voices = readJson(palettePath.string());
        }
        // Replaces a voice of the same name as a whole, without merging fields. If the palette's
        // "bell" has decay 2 and the recipe's "bell" gives only a wave, the decay is the Voice
        // default, not 2.
        if (j.contains("voices")) voices.update(j.at("voices"));
        // Converts palette voices that no track uses as well, so a mistake in one of them stops
        // the recipe. The JSON object iterates its names in sorted order, not in file order.
        for (const auto& [name, voice] : voices.items()) {
            try {
                r.voices.emplace_back(name, voiceFrom(voice));
            } catch (const BakeError& e) {
                // Adds the voice's name; the outer handler then adds the path, giving path: voice
                // "bell": reason. JSON type errors skip this step and get the path only.
                throw BakeError("voice \"" + name + "\": " + e.what());
            }
        }
        // The tracks key is required, and its absence throws; a list that is present but empty is
        // caught by the next check.
        for (const json& track : j.at("tracks")) r.tracks.push_back(trackFrom(track));
        if (r.tracks.empty()) throw BakeError("no tracks");
        return r;
    } catch (const BakeError& e) {
        throw BakeError(path + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw BakeError(path + ": bad recipe (" + e.what() + ")");
    }
}

}  // namespace bake
