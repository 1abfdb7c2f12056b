// A broken archive is outside input: every way of breaking one must end in ArchiveError.
#include "platform/archive/ArchiveError.h"
#include "platform/archive/ZipReader.h"
#include "platform/archive/ZipWriter.h"

#include <gtest/gtest.h>

#include <string>

using platform::ArchiveError;
using platform::ZipReader;
using platform::ZipWriter;

namespace {

std::string sample() {
    ZipWriter writer;
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "level " + std::to_string(i) + "\n";
    writer.add("a.txt", text);
    writer.add("b.json", R"({"v":3})");
    return writer.toBytes();
}

// Opens the archive and reads every entry; true when that succeeded, false on ArchiveError.
bool readsWhole(const std::string& bytes) {
    try {
        ZipReader reader = ZipReader::fromBytes(bytes);
        for (std::size_t i = 0; i < reader.entries().size(); ++i) reader.read(i);
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

TEST(ZipCorruption, BytesThatAreNoArchiveAreRefused) {
    const std::string cases[] = {"", "PK", "not a zip at all", std::string(4096, '\0'), "PK\x05\x06"};
    for (const auto& bytes : cases) {
        try {
            ZipReader::fromBytes(bytes, "download");
            FAIL() << "opened " << bytes.size() << " bytes";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("download: ", 0), 0u) << error.what();
        }
    }
}

TEST(ZipCorruption, EveryTruncationIsRefused) {
    const std::string bytes = sample();
    for (std::size_t length = 0; length < bytes.size(); length += 7) {
        EXPECT_FALSE(readsWhole(bytes.substr(0, length))) << "cut at " << length;
    }
}

TEST(ZipCorruption, DamagedCompressedDataIsRefusedOnRead) {
    std::string bytes = sample();
    // Inside the first entry's deflated data, after its 30-byte local header and name.
    for (std::size_t at = 40; at < 200; at += 13) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        EXPECT_FALSE(readsWhole(damaged)) << "byte " << at;
    }
}

TEST(ZipCorruption, FlippedBytesAnywhereNeverCrash) {
    const std::string bytes = sample();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(~damaged[at]);
        readsWhole(damaged); // either outcome is fine; a crash or a hang is not
    }
    SUCCEED();
}

TEST(ZipCorruption, MissingFileIsAClearError) {
    try {
        ZipReader::fromFile("/nonexistent/location_9.zip");
        FAIL();
    } catch (const ArchiveError& error) {
        EXPECT_STREQ(error.what(), "/nonexistent/location_9.zip: cannot open the file");
    }
}

} // namespace
