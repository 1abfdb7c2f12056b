#pragma once
// The baker's subcommands; each reads its options and throws BakeError on bad input.
#include "bake/Args.h"

namespace bake {

void runAtlas(const Args& args);
void runPicture(const Args& args);
void runFont(const Args& args);
void runSound(const Args& args);
void runLevels(const Args& args);
void runSheet(const Args& args);
void runParticles(const Args& args);
void runZip(const Args& args);
void runTimeline(const Args& args);

}  // namespace bake
