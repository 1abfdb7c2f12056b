// bake sound --recipe FILE.json --out DIR  -> DIR/<recipe name>.wav
#include "bake/BakeError.h"
#include "bake/Commands.h"
#include "bake/RecipeFile.h"
#include "bake/Wav.h"

#include <filesystem>

namespace bake {

void runSound(const Args& args) {
    const std::string recipePath = args.required("recipe");
    const std::string out = args.required("out");
    Recipe recipe = loadRecipe(recipePath);
    std::filesystem::create_directories(out);
    std::string name = std::filesystem::path(recipePath).stem().string();
    std::vector<float> samples;
    try {
        samples = renderRecipe(recipe);
    } catch (const BakeError& e) {
        throw BakeError(recipePath + ": " + e.what());
    }
    writeWav(out + "/" + name + ".wav", samples, recipe.sampleRate);
}

}  // namespace bake
