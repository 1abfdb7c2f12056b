// bake sound --recipe FILE.json --out DIR  -> DIR/<recipe name>.ogg
// bake levels [--above DB] [--below DB] [--max-peak DB] FILE.ogg...  -> a table of peak and loudness
#include "bake/BakeError.h"
#include "bake/Commands.h"
#include "bake/Ogg.h"
#include "bake/RecipeFile.h"
#include "bake/SoundLevels.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace bake {

// Renders one recipe to an Ogg file named after the recipe's stem, creating the output folder if
// needed.
void runSound(const Args& args) {
    const std::string recipePath = args.required("recipe");
    const std::string out = args.required("out");
    Recipe recipe = loadRecipe(recipePath);
    std::filesystem::create_directories(out);
    std::string name = std::filesystem::path(recipePath).stem().string();
    std::vector<float> samples;
    // Errors from rendering speak only of the recipe's content, so the path is put in front here.
    // loadRecipe names the file itself and therefore stays outside the try.
    try {
        samples = renderRecipe(recipe);
    } catch (const BakeError& e) {
        throw BakeError(recipePath + ": " + e.what());
    }
    writeOgg(out + "/" + name + ".ogg", samples, recipe.sampleRate);
}

// Measures all files before judging any, because each sound is compared with the median of the
// whole set.
void runLevels(const Args& args) {
    if (args.positional().empty()) throw BakeError("name the sound files to measure");
    std::vector<NamedLevels> sounds;
    for (const std::string& path : args.positional()) {
        DecodedSound sound = readOgg(path);
        sounds.push_back({std::filesystem::path(path).stem().string(), measureLevels(sound.samples, sound.sampleRate)});
    }
    std::printf("%-26s %9s %14s %9s\n", "sound", "peak dB", "loudness LUFS", "seconds");
    for (const NamedLevels& s : sounds)
        std::printf("%-26s %9.1f %14.1f %9.2f\n", s.name.c_str(), s.levels.peakDb, s.levels.loudnessDb,
                    s.levels.seconds);
    // The table is already printed by now, so the figures can be read even when the command fails.
    // Without options a sound may lie 6 dB over or 12 dB under the median and peak at -1 dB.
    const auto problems = levelProblems(sounds, args.number("above", 6), args.number("below", 12),
                                        args.number("max-peak", -1));
    for (const std::string& p : problems) std::cerr << p << "\n";
    if (!problems.empty()) throw BakeError(std::to_string(problems.size()) + " sounds stand out");
}

}  // namespace bake
