/*
 * Checks that entries come out in the order they were added, under the given names and with
 * unchanged bytes, and that a missing source file raises a BakeError.
 */
#include "bake/BakeError.h"
#include "bake/ZipWriter.h"
#include "TempDir.h"
#include "ZipDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(Zip, EntriesKeepTheirNamesAndBytes) {
    baketest::TempDir dir;
    const std::string json = R"({"frameRate": 24})";
    // Five thousand equal bytes compress well, yet the CRC recorded must be that of the original
    // content.
    const std::string png(5000, '\x7f');
    const std::string source = dir.write("source.png", png);
    // The out folder does not exist yet; the writer has to create it.
    bake::ZipWriter zip(dir.file("out/bundle.zip"));
    zip.addBytes("animation.json", json);
    zip.addFile("atlas/atlas.png", source);
    zip.close();

    auto entries = baketest::zipEntries(baketest::readText(dir.file("out/bundle.zip")));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "animation.json");
    EXPECT_EQ(entries[0].size, json.size());
    EXPECT_EQ(entries[0].crc, baketest::crc32Of(json));
    EXPECT_EQ(entries[1].name, "atlas/atlas.png");
    EXPECT_EQ(entries[1].crc, baketest::crc32Of(png));
}

TEST(Zip, AMissingSourceFileIsAnErrorNamingIt) {
    baketest::TempDir dir;
    bake::ZipWriter zip(dir.file("x.zip"));
    try {
        zip.addFile("a", dir.file("absent.png"));
        // The error may come from addFile or only from close, so both stand inside the try block.
        zip.close();
        ADD_FAILURE() << "a missing file was zipped";
    } catch (const bake::BakeError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.png"), std::string::npos) << e.what();
    }
}

}  // namespace
