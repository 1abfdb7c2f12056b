#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/particles/ParticleConfig.h"

namespace platform {

// A .pex file that cannot be used: unreadable, not XML, not a particle emitter configuration,
// or a key with a value that is not a usable number. The message names the source and the key.
class PexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the particle-designer XML. Keys are matched without regard to case (files from
// different tool versions spell some differently, as "FinishParticleSizeVariance"); missing
// keys keep their defaults, unknown ones are ignored. `sourceName` only labels error messages.
ParticleConfig parsePex(std::string_view xml, std::string_view sourceName = "pex");
ParticleConfig loadPexFile(const std::string& path);

} // namespace platform
