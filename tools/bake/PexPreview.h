#pragma once
// Draws what a particle-designer file emits: a short burst, seen at a few moments, so a person can check that
// coins fall like coins and fire rises like fire. A plain re-enactment of the file's rules, not the game's player.
#include "bake/Image.h"

#include <map>
#include <string>

namespace bake {

// textures: the pictures the file may name, by region name. Throws BakeError naming the file on bad XML or
// on a texture it cannot find.
Image drawPexPreview(const std::string& pexPath, const std::map<std::string, Image>& textures);

}  // namespace bake
