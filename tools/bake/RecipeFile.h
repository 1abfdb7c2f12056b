#pragma once
// Reads a sound recipe (JSON) into the synthesizer's terms. Format: tools/bake/README.md.
#include "bake/Synth.h"

#include <string>

namespace bake {

// Throws BakeError naming the file and the faulty key.
Recipe loadRecipe(const std::string& path);

}  // namespace bake
