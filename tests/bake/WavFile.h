/*
 * Walks the chunks of a WAV file held in memory, keeping the format fields and stopping at the
 * samples. Callers check valid first and print problem when it is false.
 */
#pragma once
// Reads a 16-bit PCM WAV file back, independently of the baker's writer, for checking.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace baketest {

struct WavFile {
    bool valid = false;
    std::string problem;
    int channels = 0, sampleRate = 0, bitsPerSample = 0, format = 0;
    std::vector<std::int16_t> samples;
};

// Each byte goes through uint8_t first; a plain char may be signed, and 0xAC would then spread
// ones over the higher bits. The bytes 44 AC 00 00 give 44100.
inline std::uint32_t le32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
inline std::uint16_t le16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

inline WavFile parseWav(const std::string& bytes) {
    WavFile w;
    // 44 bytes is the smallest plain PCM file: 12 of RIFF header, 8 + 16 of format chunk and 8 of
    // data header. compare returns zero on a match.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) {
        w.problem = "no RIFF/WAVE header";
        return w;
    }
    // The stored size leaves out the first 8 bytes, the RIFF tag and the size itself.
    if (le32(bytes, 4) != bytes.size() - 8) {
        w.problem = "RIFF size does not match the file";
        return w;
    }
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        std::uint32_t size = le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) {
            w.problem = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt ") {
            w.format = le16(bytes, at + 8);
            w.channels = le16(bytes, at + 10);
            w.sampleRate = static_cast<int>(le32(bytes, at + 12));
            w.bitsPerSample = le16(bytes, at + 22);
        } else if (id == "data") {
            w.samples.resize(size / 2);
            std::memcpy(w.samples.data(), bytes.data() + at + 8, w.samples.size() * 2);
            // The format chunk must come before the data: otherwise format is still 0 here and the
            // file is refused.
            w.valid = w.format == 1 && w.bitsPerSample == 16;
            if (!w.valid) w.problem = "not 16-bit PCM";
            return w;
        }
        at += 8 + size;
    }
    w.problem = "no data chunk";
    return w;
}

}  // namespace baketest
