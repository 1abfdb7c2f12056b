/*
 * Finds the end record of a zip, follows it to the central directory and reads the entries in
 * stored order; crc32Of gives the checksum to compare them with.
 */
#pragma once
// Lists a zip archive's entries (name, size, CRC-32) from its central directory, independently of libzip.
#include <cstdint>
#include <string>
#include <vector>

#include "WavFile.h"  // le16, le32

namespace baketest {

struct ZipEntry {
    std::string name;
    std::uint32_t crc = 0;
    std::uint32_t size = 0;
};

inline std::uint32_t crc32Of(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is
        // applied only when that bit was set.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Empty when the bytes hold no well-formed end-of-central-directory record.
inline std::vector<ZipEntry> zipEntries(const std::string& bytes) {
    std::vector<ZipEntry> entries;
    if (bytes.size() < 22) return entries;
    // The end record is at least 22 bytes and may be followed by a comment, so the search runs
    // backwards from the last place it fits.
    std::size_t end = bytes.size() - 22;
    while (end > 0 && le32(bytes, end) != 0x06054b50u) --end;
    if (le32(bytes, end) != 0x06054b50u) return entries;
    std::size_t count = le16(bytes, end + 10);
    std::size_t at = le32(bytes, end + 16);
    for (std::size_t i = 0; i < count && at + 46 <= bytes.size(); ++i) {
        // One bad signature discards the entries read so far too.
        if (le32(bytes, at) != 0x02014b50u) return {};
        ZipEntry e;
        e.crc = le32(bytes, at + 16);
        e.size = le32(bytes, at + 24);
        std::size_t nameLength = le16(bytes, at + 28);
        std::size_t extra = le16(bytes, at + 30);
        std::size_t comment = le16(bytes, at + 32);
        e.name = bytes.substr(at + 46, nameLength);
        entries.push_back(e);
        at += 46 + nameLength + extra + comment;
    }
    return entries;
}

}  // namespace baketest
