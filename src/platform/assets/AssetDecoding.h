#pragma once

// Turning a file's bytes into the asset its kind names. Each function throws AssetError
// naming the fault; atlases and fonts, which need other assets, are built by the store.

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/SoundData.h"
#include "platform/assets/XmlAsset.h"

namespace platform {

class Texture;

std::shared_ptr<Texture> decodeTexture(const std::vector<std::uint8_t>& bytes);
std::shared_ptr<const XmlAsset> decodeXml(const std::vector<std::uint8_t>& bytes);
std::shared_ptr<const nlohmann::json> decodeJson(const std::vector<std::uint8_t>& bytes);
// Checks the signature (RIFF/WAVE, OggS, an ID3 tag or an MPEG frame) and keeps the bytes.
std::shared_ptr<const SoundData> decodeSound(std::vector<std::uint8_t> bytes);

} // namespace platform
