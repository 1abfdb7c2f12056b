// Signed data files: first start, the configurator version rule, tampering, rejected files, and
// the unsigned writes.
#include "RecordsFixtures.h"

#include "records/ConfiguratorRules.h"
#include "platform/crypto/Base64Url.h"
#include "platform/crypto/WebToken.h"

#include <gtest/gtest.h>

using nlohmann::json;
using records::testing::fileKey;
using records::testing::FilesFixture;

namespace {

// Protected inheritance is enough here, because TEST_F turns each test body into a member of a
// class derived from this one, which can reach files, root, text() and the log lines. GoogleTest
// builds a new object for each test.
class SignedFiles : public ::testing::Test, protected FilesFixture {};

TEST_F(SignedFiles, AbsentFileGivesTheDefaultAndWritesItSigned) {
    const json defaults = {{"uid", 0}, {"data", {1, 2, 3}}};
    EXPECT_EQ(files.readData(defaults, "configurators/user"), defaults);

    // The file is checked with the token helper directly, not through readData, so a valid
    // signature under the same key is proved independently of the reader.
    const auto token = platform::verifyHs256Token(text("configurators/user"), fileKey);
    ASSERT_TRUE(token) << token.reason;
    EXPECT_EQ(*token.payload, defaults);
    // A second start reads the same content back from the file, whatever default it offers.
    EXPECT_EQ(files.readData(json{{"other", true}}, "configurators/user"), defaults);
}

TEST_F(SignedFiles, FileIsOneCompactTokenWithTheObjectAsWholePayload) {
    ASSERT_TRUE(files.wrightData(json{{"a", 1}}, "configurators/user"));
    const std::string stored = text("configurators/user");
    // Two dots make exactly three segments: header, payload and signature.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '.'), 2);
    // The token has no line break, space or "=" padding, so the file's text is the token and
    // nothing more.
    EXPECT_EQ(stored.find_first_of("\n\r= "), std::string::npos);
    // The length leaves out both dots: with dots at 20 and 30 it takes 9 characters, 21 to 29.
    const std::string payload = stored.substr(stored.find('.') + 1, stored.rfind('.') - stored.find('.') - 1);
    // Comparing the decoded text exactly shows that the object is stored without whitespace and
    // without any wrapper or extra claims around it.
    EXPECT_EQ(*platform::base64UrlDecode(payload).bytes, R"({"a":1})");
}

TEST_F(SignedFiles, StoredVersionAgainstTheDefault) {
    struct Case {
        const char* name;
        json stored;
        json defaults;
        bool storedWins;
    };
    // Under configurators/balance the stored table must have a strictly higher numeric version: 0
    // against 0 gives the default, 1 against 0 the stored one, 0.5 against 1 the default. The
    // string "9" does not count as a version, so it loses to 1.
    const Case cases[] = {
        {"configurators/balance", {{"v", 0}, {"t", "stored"}}, {{"v", 0}, {"t", "default"}}, false},
        {"configurators/balance", {{"v", 1}, {"t", "stored"}}, {{"v", 0}, {"t", "default"}}, true},
        {"configurators/balance", {{"v", 0.5}, {"t", "stored"}}, {{"v", 1}, {"t", "default"}}, false},
        {"configurators/balance", {{"v", "9"}, {"t", "stored"}}, {{"v", 1}, {"t", "default"}}, false},
        // The player record has no version and always loads from its file.
        {"configurators/user", {{"t", "stored"}}, {{"v", 5}, {"t", "default"}}, true},
        // Version files of cached locations load as stored whatever their version.
        {"map/location_1/v", {{"v", 0}}, {{"v", 3}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.stored.dump());
        // Cases share paths, so each one first overwrites what the case before it left there.
        ASSERT_TRUE(files.wrightData(c.stored, c.name));
        // Taken after the write, so the last check also covers the rounds where the default wins:
        // readData returns the default, yet the file keeps the older stored table.
        const std::string before = text(c.name);
        EXPECT_EQ(files.readData(c.defaults, c.name), c.storedWins ? c.stored : c.defaults);
        EXPECT_EQ(text(c.name), before) << "a read never rewrites a valid file";
    }
}

TEST_F(SignedFiles, PayloadWithBothUrlSafeCharactersRoundTrips) {
    // "?>" and "~~~" encode to base64 text holding "/" and "+", which base64url spells "_" and "-".
    ASSERT_TRUE(files.wrightData(json{{"s", "?>?>~~~"}}, "configurators/user"));
    const std::string stored = text("configurators/user");
    const std::string payload = stored.substr(stored.find('.') + 1, stored.rfind('.') - stored.find('.') - 1);
    // The six bytes before the value end a base64 group, so "?>?" and ">~~" are encoded as whole
    // groups. The bytes 3F 3E 3F end in the bits 111111, which is 63 or "_", and 3E 7E 7E end in
    // 111110, which is 62 or "-".
    EXPECT_NE(payload.find('_'), std::string::npos);
    EXPECT_NE(payload.find('-'), std::string::npos);
    EXPECT_EQ(files.readData(json::object(), "configurators/user"), (json{{"s", "?>?>~~~"}}));
}

TEST_F(SignedFiles, HeaderMemberOrderIsFree) {
    // The header is given as text because a nlohmann::json object sorts its keys and would put
    // "alg" before "typ".
    const std::string token =
        platform::encodeHs256TokenTexts(R"({"typ":"JWT","alg":"HS256"})", R"({"coins":7})", fileKey);
    ASSERT_TRUE(root.write("configurators/user", token));
    EXPECT_EQ(files.readData(json::object(), "configurators/user"), (json{{"coins", 7}}));
}

TEST_F(SignedFiles, AnyChangedCharacterIsRejectedKeptAsideAndReplacedByTheDefault) {
    const json stored = {{"name", "player"}, {"coins", 1234}};
    const json defaults = {{"name", ""}, {"coins", 0}};
    ASSERT_TRUE(files.wrightData(stored, "configurators/user"));
    const std::string good = text("configurators/user");
    // One position in each segment, and the dots between them.
    const std::size_t dot1 = good.find('.'), dot2 = good.rfind('.');
    // The final character is left out: an HS256 signature of 32 bytes takes 43 characters, and the
    // last holds 4 signature bits and 2 spare ones, so swapping "A" for "B" there changes no
    // signature byte.
    for (std::size_t at : {std::size_t{0}, dot1 - 1, dot1, dot1 + 3, dot2 - 1, dot2, dot2 + 1, good.size() - 2}) {
        SCOPED_TRACE(at);
        std::string bad = good;
        // The new character differs from the old one whatever that was. At a dot the swap also
        // joins two segments, leaving two instead of three.
        bad[at] = bad[at] == 'A' ? 'B' : 'A';
        ASSERT_TRUE(root.write("configurators/user", bad));
        EXPECT_EQ(files.readData(defaults, "configurators/user"), defaults);
        ASSERT_FALSE(files.lastRejectedCopy().empty());
        EXPECT_EQ(text(files.lastRejectedCopy()), bad) << "the rejected file is kept as it was";
        // The empty object offered as default differs from the expected result, so the content can
        // only come from the file that the read before it wrote.
        EXPECT_EQ(files.readData(json::object(), "configurators/user"), defaults) << "the default took its place";
    }
}

TEST_F(SignedFiles, RejectedFilesOfEveryKindLetTheGameStart) {
    const json defaults = {{"v", 1}};
    const std::string otherKey = "Zz9Yy8Xx7Ww6Vv5Uu4Tt3Ss2Rr1Qq0Pp9Oo8Nn7M";
    // The first three fail by their shape. The other key's token carries version 9, above the
    // default's 1, so it would win if it were accepted. The last four are signed with the right
    // key, so their header or payload alone must cause the rejection. The number of entries must
    // match the bound of the loop over the rejected names below.
    const std::string cases[] = {
        "",                                                               // empty file
        "not a token",                                                    // one segment
        "a.b.c.d",                                                        // four segments
        platform::encodeHs256Token(json{{"v", 9}}, otherKey),             // another key
        platform::encodeHs256TokenTexts(R"({"typ":"JWT"})", R"({"v":9})", fileKey),          // no alg
        platform::encodeHs256TokenTexts(R"({"alg":"","typ":"JWT"})", R"({"v":9})", fileKey), // empty alg
        platform::encodeHs256TokenTexts(R"({"alg":"HS256"})", R"([1,2])", fileKey),          // not an object
        platform::encodeHs256TokenTexts(R"({"alg":"HS256"})", "{v:9", fileKey),              // not JSON
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(root.write("configurators/daily", bad));
        EXPECT_EQ(files.readData(defaults, "configurators/daily"), defaults);
        // The rejected file has been replaced by a signed one, so the next start reads it
        // normally.
        EXPECT_TRUE(platform::verifyHs256Token(text("configurators/daily"), fileKey));
    }
    // Each rejected file got a name of its own.
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(root.exists("configurators/daily.rejected-" + std::to_string(n))) << n;
}

TEST_F(SignedFiles, NothingLogsTheKey) {
    log.addSecret(fileKey);
    ASSERT_TRUE(root.write("configurators/user", "x.y.z"));
    files.readData(json::object(), "configurators/user");
    files.wrightData(json::array(), "configurators/user");
    // Without this check the loop below would pass on an empty log and prove nothing.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_EQ(line.find(fileKey), std::string::npos) << line;
}

TEST_F(SignedFiles, UnsignedWritesAndRefusedPaths) {
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    EXPECT_TRUE(files.wrightByteArray(bytes, "map/location_1/level_51"));
    EXPECT_EQ(*root.readBytes("map/location_1/level_51"), bytes);

    // Width 2 and height 1 at four bytes per pixel need 2 * 1 * 4 = 8 bytes, which is the size of
    // the list.
    records::RgbaImage image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    ASSERT_TRUE(files.wrightImage(image, "map/icons/icon_1.png"));
    const auto png = *root.readBytes("map/icons/icon_1.png");
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with an 8-byte signature whose first byte is not a letter, so the name is
    // read from bytes 1 to 3. The size check above keeps these iterators in range.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");

    // A 4 by 4 image needs 64 bytes and gets 3.
    EXPECT_FALSE(files.wrightImage(records::RgbaImage{4, 4, {1, 2, 3}}, "map/icons/bad.png")) << "too few pixels";
    EXPECT_FALSE(files.wrightByteArray(bytes, "../outside"));
    // The object itself could be stored, so the path alone causes the refusal. Refused writes
    // return false instead of throwing.
    EXPECT_FALSE(files.wrightData(json::object(), "/etc/absolute"));
    EXPECT_FALSE(files.wrightData(json::array(), "configurators/user")) << "only objects are signed files";
}

TEST(ConfiguratorRules, ListedVersionAgainstTheCurrentOne) {
    struct Case {
        double current;
        const char* answer;
        bool newer;
    };
    // Only a strictly higher number is newer, so "2.0" equals 2 and is not. A quoted number such
    // as "4" counts here, unlike a quoted version inside a stored table. Answers that give no
    // number are never newer, not even than 0.
    const Case cases[] = {
        {0, "1", true},   {2, "3", true},     {2, "2", false},   {2, "1", false}, {0, "null", false},
        {0, "\"4\"", true}, {0, "\"x\"", false}, {0, "garbage", false}, {0, "{}", false}, {0, "1.5", true},
        {2, "2.0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(records::isListedVersionNewer(c.current, c.answer), c.newer) << c.current << " vs " << c.answer;
    }
}

TEST(ConfiguratorRules, DownloadedTableMustBeAnObjectWithANumericVersion) {
    EXPECT_EQ(records::configuratorProblem(json{{"v", 3}, {"data", json::array()}}), "");
    EXPECT_NE(records::configuratorProblem(json::array()), "");
    EXPECT_NE(records::configuratorProblem(json{{"data", 1}}), "");
    // A quoted version is refused in a downloaded table, although the listed version may be
    // quoted.
    EXPECT_NE(records::configuratorProblem(json{{"v", "3"}}), "");
    EXPECT_NE(records::configuratorProblem(json(nullptr)), "");
}

} // namespace
