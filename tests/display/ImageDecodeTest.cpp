// The picture decoder against stb_image, which decoded every picture before it: the same size and
// the same bytes for every picture the build ships and for every PNG layout; a clear error, and
// no crash, for damaged files.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "PngLayouts.h"
#include "platform/archive/ZipReader.h"
#include "platform/display/ImageDecode.h"
#include "platform/display/Texture.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

bool startsWith(const Bytes& bytes, std::initializer_list<std::uint8_t> tag) {
    // The size test comes first, so data shorter than the tag, or empty, is never read past its
    // end.
    return bytes.size() >= tag.size() && std::equal(tag.begin(), tag.end(), bytes.begin());
}

bool isPicture(const Bytes& bytes) {
    // The start of a PNG signature or of a JPEG. Only these few bytes are looked at, so a match
    // does not mean the rest decodes.
    return startsWith(bytes, {0x89, 'P', 'N', 'G'}) || startsWith(bytes, {0xFF, 0xD8, 0xFF});
}

// Decodes both ways and compares; `what` names the picture in a failure.
void expectDecodedAsStbDoes(const Bytes& encoded, const std::string& what) {
    SCOPED_TRACE(what);
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, to match the layout of DecodedImage;
    // channels receives the file's own count and is not compared.
    stbi_uc* expected =
        stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels, 4);
    // A fatal check returns from this function, which is fine here because there is no buffer to
    // free yet.
    ASSERT_NE(expected, nullptr) << stbi_failure_reason();
    DecodedImage decoded;
    // Catching the error and recording a non-fatal failure lets control reach stbi_image_free
    // below.
    try {
        decoded = decodeImage(encoded);
    } catch (const TextureError& error) {
        ADD_FAILURE() << error.what();
    }
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    // memcmp reads width * height * 4 bytes from both buffers, so it may run only when the sizes
    // agree.
    if (decoded.width == width && decoded.height == height) {
        EXPECT_EQ(std::memcmp(decoded.rgba.get(), expected, static_cast<std::size_t>(width) * height * 4), 0);
    }
    stbi_image_free(expected);
}

Bytes readFile(const fs::path& path) {
    // A file that cannot be opened gives an empty vector, which collectPictures then passes over
    // as neither picture nor zip.
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every picture in `bytes`: the file itself, or the entries of a zip, zips inside it included.
void collectPictures(const Bytes& bytes, const std::string& name, std::vector<std::pair<std::string, Bytes>>& out) {
    if (isPicture(bytes)) {
        out.emplace_back(name, bytes);
        return;
    }
    // Data that is neither a picture nor a zip is dropped without a word, so any file may be
    // handed in.
    if (!startsWith(bytes, {'P', 'K', 3, 4})) return;
    ZipReader zip = ZipReader::fromBytes(std::string(bytes.begin(), bytes.end()), name);
    for (std::size_t i = 0; i < zip.entries().size(); ++i) {
        if (zip.entries()[i].isFolder) continue;
        const std::string entry = zip.read(i);
        // The name grows with each level, as in "assets/a.zip/b.zip/c.png", so a failure points at
        // the exact entry.
        collectPictures(Bytes(entry.begin(), entry.end()), name + "/" + zip.entries()[i].name, out);
    }
}

TEST(ImageDecode, EveryPictureTheBuildShipsDecodesAsStbDecodesIt) {
    const fs::path build = CHAINPAW_BINARY_DIR;
    // A build without baked assets skips the test instead of failing it.
    if (!fs::is_directory(build / "assets" / "atlases")) GTEST_SKIP() << "no baked assets in " << build;
    std::vector<std::pair<std::string, Bytes>> pictures;
    for (const char* folder : {"assets", "bucket"}) {
        // The directory iterator throws on a folder that does not exist, so a missing one is
        // passed over first.
        if (!fs::is_directory(build / folder)) continue;
        for (const auto& file : fs::recursive_directory_iterator(build / folder))
            if (file.is_regular_file())
                collectPictures(readFile(file.path()), fs::relative(file.path(), build).string(), pictures);
    }
    // Atlases, fonts, single pictures, location bundles with their timeline bundles, headers.
    EXPECT_GT(pictures.size(), 60u);
    for (const auto& [name, bytes] : pictures) expectDecodedAsStbDoes(bytes, name);
}

TEST(ImageDecode, EveryPngLayoutDecodesAsStbDecodesIt) {
    // 13 and 9 are not multiples of 8, so a layout of 1 bit a pixel ends its rows inside a byte:
    // 13 pixels take 2 bytes and leave 3 bits unused. 1x1 is the smallest picture there can be.
    for (const fixtures::PngLayout& layout : fixtures::everyPngLayout())
        for (auto [width, height] : {std::pair{13, 7}, std::pair{1, 1}, std::pair{9, 17}})
            expectDecodedAsStbDoes(fixtures::layoutPng(layout, width, height),
                                   layout.label() + ", " + std::to_string(width) + "x" + std::to_string(height));
}

// A PNG's chunks, for damaging one of them.
struct Chunk {
    std::string type;
    // The payload alone, without the length, type and checksum around it.
    Bytes data;
    // Tells assemble to spoil the checksum once the chunk is written.
    bool badCrc = false;
};

// Starts after the 8-byte signature. Expects a whole, well-formed PNG, because a chunk's length is
// taken as it stands. The checksums are not kept; assemble writes new ones.
std::vector<Chunk> chunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        chunks.push_back({std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                      png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                          Bytes(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length))});
        // 12 is the length, type and checksum, 4 bytes each. The 13-byte header at 8 therefore
        // puts the next chunk at 33.
        at += 12 + length;
    }
    return chunks;
}

// Each chunk is written anew with its current data, so a changed payload reaches the decoder as
// bad content and not as a checksum mismatch, unless badCrc asks for one.
Bytes assemble(const std::vector<Chunk>& chunks) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Chunk& chunk : chunks) {
        fixtures::png_detail::chunk(png, chunk.type.c_str(), chunk.data);
        // The checksum closes a chunk, so the last byte belongs to it; XOR with a non-zero value
        // is sure to change it.
        if (chunk.badCrc) png.back() ^= 0x5A;
    }
    return png;
}

Bytes withHeaderSize(const Bytes& png, std::uint32_t width, std::uint32_t height) {
    std::vector<Chunk> chunks = chunksOf(png);
    Bytes header;
    fixtures::png_detail::put32(header, width);
    fixtures::png_detail::put32(header, height);
    // The header is the first chunk, and its first 8 bytes are width and height; the remaining
    // five stay as they were.
    std::copy(header.begin(), header.end(), chunks[0].data.begin());
    return assemble(chunks);
}

// An 80-byte BMP (24 bits a pixel) whose header names any size: the other formats' reader takes
// a header of no rows as a picture, and fills rows the data does not hold instead of refusing them.
Bytes bitmapOfSize(std::uint32_t width, std::uint32_t height) {
    // The headers take 14 + 40 = 54 bytes, which leaves 26 for pixels however large the named size
    // is.
    Bytes bytes(80, 0);
    const Bytes head = {'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0};
    std::copy(head.begin(), head.end(), bytes.begin());
    // Both sizes are stored low byte first: a width of 514 (0x202) becomes 02 02 00 00.
    for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = static_cast<std::uint8_t>(width >> (8 * i));
        bytes[22 + i] = static_cast<std::uint8_t>(height >> (8 * i));
    }
    bytes[26] = 1;    // one plane
    bytes[28] = 0x18; // 24 bits a pixel
    return bytes;
}

TEST(ImageDecode, DamagedPicturesFailWithAClearErrorAndNoCrash) {
    const Bytes good = fixtures::layoutPng({6, 8, false, false}, 40, 30);
    // The undamaged picture must decode, or the cases below would fail for a reason other than
    // their damage.
    ASSERT_NO_THROW(TexturePixels::decode(good));
    const std::vector<Chunk> chunks = chunksOf(good);
    // The cases index chunk 1 and erase from chunk 2 up to the last, so there must be several data
    // chunks. The erase keeps the header, the first data chunk and the end chunk: the file is well
    // formed, but its compressed stream stops early.
    ASSERT_GT(chunks.size(), 4u); // IHDR, several IDAT, IEND

    auto damaged = [&](auto change) {
        // Each case changes its own copy, so damages never add up.
        std::vector<Chunk> copy = chunks;
        change(copy);
        return assemble(copy);
    };
    // The size must not exceed that of the good file. 5 falls inside the 8-byte signature, 20
    // inside the header chunk that ends at 33.
    auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };

    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"no data", {}},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"cut in the signature", cut(5)},
        {"cut in the header", cut(20)},
        {"cut in the image data", cut(good.size() / 2)},
        {"image data ends early", damaged([](auto& c) { c.erase(c.begin() + 2, c.end() - 1); })},
        {"bad header checksum", damaged([](auto& c) { c[0].badCrc = true; })},
        {"bad image data checksum", damaged([](auto& c) { c[1].badCrc = true; })},
        {"image data that is not deflate", damaged([](auto& c) { std::fill(c[1].data.begin(), c[1].data.end(), 0xFF); })},
        {"unknown bit depth", damaged([](auto& c) { c[0].data[8] = 3; })},
        {"unknown critical chunk", damaged([](auto& c) { c.insert(c.begin() + 1, Chunk{"QUUX", {1, 2, 3}}); })},
        {"zero width", withHeaderSize(good, 0, 30)},
        {"width beyond the format", withHeaderSize(good, 0x80000000u, 30)},
        {"absurd size", withHeaderSize(good, 100000, 100000)},
        {"one pixel wider than the largest side", withHeaderSize(good, kMaxDecodedSide + 1, 1)},
        {"a bitmap of no rows", bitmapOfSize(514, 0)},
        {"a bitmap one pixel wider than the largest side", bitmapOfSize(kMaxDecodedSide + 1, 1)},
        {"a bitmap one pixel taller than the largest side", bitmapOfSize(1, kMaxDecodedSide + 1)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Only TextureError is accepted; an exception of another type is not caught here and fails
        // the test.
        try {
            TexturePixels::decode(bytes);
            ADD_FAILURE() << "decoded";
        } catch (const TextureError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("cannot decode image: ")) << error.what();
            // Something must follow the prefix, so an error without a reason is a failure too.
            EXPECT_GT(std::strlen(error.what()), std::strlen("cannot decode image: ")) << error.what();
        }
    }
}

// The whole page a cut page names (a vpAg chunk before the image data) is where its texture
// coordinates run; anything else leaves the picture's own size.
TEST(ImageDecode, APageCutToItsUsedPartNamesTheWholePage) {
    const Bytes picture = fixtures::layoutPng({6, 8, false, false}, 40, 30);
    // The offset counts bytes in the finished file and must fall between two chunks, or the insert
    // would split one.
    auto withPage = [&](std::uint32_t width, std::uint32_t height, std::size_t at) {
        Bytes data;
        fixtures::png_detail::put32(data, width);
        fixtures::png_detail::put32(data, height);
        // Completes the 9-byte payload: two 4-byte sizes and this single byte.
        data.push_back(0);
        Bytes chunk;
        fixtures::png_detail::chunk(chunk, "vpAg", data);
        Bytes png = picture;
        png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
        return png;
    };
    // 33 is the signature (8) plus the header chunk (12 + 13). The end chunk has no payload, so it
    // is the last 12 bytes.
    const std::size_t afterHeader = 33, atTheEnd = picture.size() - 12; // before IEND
    // Also the source of the "cut short" case: its first 40 bytes end 7 bytes into the added
    // chunk, before any size can be read.
    const Bytes named = withPage(64, 32, afterHeader);
    const std::vector<std::tuple<std::string, Bytes, PageSize>> cases = {
        {"no page named", picture, {40, 30}},
        {"a whole page", withPage(64, 32, afterHeader), {64, 32}},
        {"a page as large as the picture", withPage(40, 30, afterHeader), {40, 30}},
        {"a page too small to hold it", withPage(39, 64, afterHeader), {40, 30}},
        {"a page beyond the largest side", withPage(kMaxDecodedSide + 1, 64, afterHeader), {40, 30}},
        {"named after the image data", withPage(64, 32, atTheEnd), {40, 30}},
        {"a chunk cut short", Bytes(named.begin(), named.begin() + 40), {40, 30}},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a'}, {40, 30}},
    };
    for (const auto& [what, bytes, page] : cases) {
        SCOPED_TRACE(what);
        // 40 and 30 are the picture's own size, which comes back whenever the bytes name no usable
        // page. A page of 39 by 64 is refused although its height would do: both sides must hold
        // the picture.
        const PageSize found = pageSizeOf(bytes, 40, 30);
        EXPECT_EQ(found.width, page.width);
        EXPECT_EQ(found.height, page.height);
    }
    // A picture made from such bytes keeps its own size and names the page.
    const auto pixels = TexturePixels::decode(withPage(64, 32, afterHeader));
    EXPECT_EQ(pixels->width(), 40);
    EXPECT_EQ(pixels->pageWidth(), 64);
    EXPECT_EQ(pixels->pageHeight(), 32);
}

} // namespace
