/*
 * Writes archives with ZipWriter and reads them back with ZipReader, in memory and through a
 * temporary file, comparing names, order, sizes and contents. The tests share one bundle of seven
 * entries, and both the expected table and the numeric indexes rely on the order in which it adds
 * them. The error test checks that lookups outside the bundle and repeated or empty names end in
 * ArchiveError.
 */
#include "platform/archive/ArchiveError.h"
#include "platform/archive/ZipReader.h"
#include "platform/archive/ZipWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using platform::ArchiveError;
using platform::ZipReader;
using platform::ZipWriter;

namespace {

// The low byte of 7919 is odd, so the values run through all 256 bytes before repeating, zero and
// those above 0x7f included: 0x00, 0xef, 0xde and so on.
std::string binaryBytes() {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>((i * 7919) & 0xff);
    return bytes;
}

// A small location-like bundle: folders, JSON, binary and an empty file.
ZipWriter bundle() {
    ZipWriter writer;
    // One folder is added without its slash and "particles/" with it; both must be stored with
    // exactly one.
    writer.addFolder("levels");
    writer.add("levels/level_1", R"({"level":{"moves":20}})");
    writer.add("atlas/map_0.png", binaryBytes());
    writer.add("empty.txt", "");
    writer.add("story/текст.json", "{\"page\":\"привет\"}");
    writer.add("big.txt", std::string(300000, 'x'));
    writer.addFolder("particles/");
    return writer;
}

TEST(ZipRoundTrip, ReaderSeesWhatTheWriterAddedInOrder) {
    ZipReader reader = ZipReader::fromBytes(bundle().toBytes());
    const auto& entries = reader.entries();
    // Must stop the test on a mismatch, since the loop below indexes the expected table by the
    // reader's entry count.
    ASSERT_EQ(entries.size(), 7u);

    // Sizes count bytes, not characters: the six Cyrillic letters in the story take 12 bytes in
    // UTF-8, which with the 11 others gives 23.
    struct Expected {
        const char* name;
        std::uint64_t size;
        bool isFolder;
    } expected[] = {
        {"levels/", 0, true},       {"levels/level_1", 22, false}, {"atlas/map_0.png", 1000, false},
        {"empty.txt", 0, false},    {"story/текст.json", 23, false}, {"big.txt", 300000, false},
        {"particles/", 0, true},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].size, expected[i].size) << expected[i].name;
        EXPECT_EQ(entries[i].isFolder, expected[i].isFolder) << expected[i].name;
    }

    EXPECT_EQ(reader.read("levels/level_1"), R"({"level":{"moves":20}})");
    EXPECT_EQ(reader.read(2), binaryBytes());
    EXPECT_EQ(reader.read("empty.txt"), "");
    EXPECT_EQ(reader.read("story/текст.json"), "{\"page\":\"привет\"}");
    EXPECT_EQ(reader.read("big.txt"), std::string(300000, 'x'));
    EXPECT_EQ(reader.read("levels/"), "");
    EXPECT_TRUE(reader.contains("particles/"));
    // A folder is found only under its stored name, slash included.
    EXPECT_FALSE(reader.contains("particles"));
}

TEST(ZipRoundTrip, SameEntriesGiveTheSameBytes) {
    EXPECT_EQ(bundle().toBytes(), bundle().toBytes());
}

TEST(ZipRoundTrip, EmptyArchiveOpensWithNoEntries) {
    ZipReader reader = ZipReader::fromBytes(ZipWriter().toBytes());
    EXPECT_TRUE(reader.entries().empty());
}

TEST(ZipRoundTrip, WritesAndReadsAFile) {
    // The process id keeps test runs going on at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("chainpaw_zip_" + std::to_string(::getpid()) + ".zip");
    bundle().writeFile(path);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    ZipReader reader = ZipReader::fromFile(path);
    EXPECT_EQ(reader.entries().size(), 7u);
    EXPECT_EQ(reader.read("atlas/map_0.png"), binaryBytes());
    std::filesystem::remove(path);
}

TEST(ZipRoundTrip, UnknownEntriesAndRepeatedNamesAreErrors) {
    ZipReader reader = ZipReader::fromBytes(bundle().toBytes(), "bundle.zip");
    try {
        reader.read("missing.json");
        FAIL() << "read of a missing entry";
    } catch (const ArchiveError& error) {
        EXPECT_STREQ(error.what(), "bundle.zip: no entry \"missing.json\"");
    }
    // The valid indexes are 0 to 6, so 7 is the first one past the end.
    EXPECT_THROW(reader.read(7), ArchiveError);

    ZipWriter writer;
    writer.add("a", "1");
    EXPECT_THROW(writer.add("a", "2"), ArchiveError);
    writer.addFolder("f");
    // "f" was stored as "f/", so this is a repeat although the two calls spell it differently.
    EXPECT_THROW(writer.addFolder("f/"), ArchiveError);
    EXPECT_THROW(writer.add("", "x"), ArchiveError);
}

} // namespace
