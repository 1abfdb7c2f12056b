/*
 * Brings photo addresses into one form and derives the cache file name from that form, so both
 * spellings of an address lead to the same file.
 */
#include "internetServices/social/PhotoAddress.h"

#include <cstdint>

namespace internetServices::social {

std::string normalisePhotoAddress(std::string_view address) {
    const auto jpg = address.rfind("jpg");
    if (jpg == std::string_view::npos) return std::string(address);
    const auto afterJpg = jpg + 3;
    if (address.substr(afterJpg, 4) == "?oh=") return std::string(address);
    const auto equals = address.find('=');
    if (equals == std::string_view::npos) return std::string(address);
    // For example "p.jpg?x=1" becomes "p.jpg?oh=1"; passing that through again changes nothing.
    std::string normalised(address.substr(0, afterJpg));
    normalised += "?oh";
    normalised += address.substr(equals);
    return normalised;
}

namespace {

// FNV-1a, 64 bits: stable across runs and builds, so a photo keeps its cache file.
uint64_t fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string photoCacheName(std::string_view address) {
    static constexpr char kHex[] = "0123456789abcdef";
    uint64_t hash = fnv1a(normalisePhotoAddress(address));
    std::string digits(16, '0');
    // Digits are filled from the right, lowest four bits first, so small hashes keep their leading
    // zeros and the name always has 16 digits.
    for (int i = 15; i >= 0; --i, hash >>= 4) digits[static_cast<size_t>(i)] = kHex[hash & 0xF];
    return std::string(kPhotoFolder) + digits + ".png";
}

} // namespace internetServices::social
