/*
 * Loads settings from JSON text and checks the values, the addresses built from them and the
 * errors for broken input. The fixture writes each text to a file in a temporary folder and
 * collects log lines, because loading also registers the keys for hiding and notes a missing file.
 * A missing file or key leaves fields empty, whereas malformed or wrongly typed content throws a
 * SettingsError.
 */
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string_view>

using platform::Log;
using platform::LogLevel;
using platform::Settings;
using platform::SettingsError;
using ::testing::HasSubstr;

namespace {

// Both keys are exactly 40 letters and digits, the form the loader demands; changing their length
// makes the loading tests fail. They differ, so a mix-up between the two fields would show.
constexpr const char* kLocalKey = "L0calFileKey0123456789abcdefghijABCDEFGH";
constexpr const char* kDatabaseKey = "Databasekey0123456789abcdefghijABCDEFGHI";

struct SettingsFixture : ::testing::Test {
    TempFolder temp;
    Log log;
    std::vector<std::string> lines;
    SettingsFixture() {
        log.setSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // Each call overwrites the same file. The unnamed stream closes at the end of its statement,
    // so the text is on disk before the path is returned.
    std::filesystem::path writeFile(const std::string& text) {
        const auto file = temp.path() / "settings.json";
        std::ofstream(file) << text;
        return file;
    }
    // Gives the error's text, or "no error" when loading succeeds, so a missing failure shows up
    // as a readable mismatch. Other exception types pass through and fail the test.
    std::string loadError(const std::string& text) {
        try {
            Settings::load(writeFile(text), log);
        } catch (const SettingsError& e) {
            return e.what();
        }
        return "no error";
    }
};

// The parts one after another.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

} // namespace

TEST_F(SettingsFixture, ReadsEveryKeyAndHidesTheKeysFromTheLog) {
    // The raw strings stop just inside the quotes of each key value, and the key constants are
    // spliced in between.
    const std::string text = joined({R"({
        "databaseUrl": "http://127.0.0.1:8080/db", "bucketUrl": "http://127.0.0.1:8080/bucket/",
        "webUrl": "http://127.0.0.1:8080/web", "probeUrl": "http://127.0.0.1:8080/probe",
        "storePage": "http://store/app", "socialAppId": "12345",
        "localFileKey": ")", kLocalKey, R"(", "databaseKey": ")", kDatabaseKey, R"(" })"});
    const Settings s = Settings::load(writeFile(text), log);
    EXPECT_EQ(s.databaseUrl, "http://127.0.0.1:8080/db");
    EXPECT_EQ(s.probeUrl, "http://127.0.0.1:8080/probe");
    EXPECT_EQ(s.storePage, "http://store/app");
    EXPECT_EQ(s.socialAppId, "12345");
    EXPECT_EQ(s.localFileKey, kLocalKey);
    EXPECT_EQ(s.databaseKey, kDatabaseKey);

    // Neither key follows a token name here, so they can be hidden only because load registered
    // them with this log.
    log.info(joined({"keys ", kLocalKey, " ", kDatabaseKey}));
    EXPECT_EQ(lines.back(), "keys <hidden> <hidden>");

    // Node paths keep their slashes and gain ".json".
    EXPECT_EQ(s.databaseNodeUrl("user_lvlInfo/7"), "http://127.0.0.1:8080/db/user_lvlInfo/7.json");
    // The object name is one path segment, so its slash becomes %2F; the slash ending bucketUrl
    // must not be doubled.
    EXPECT_EQ(s.bucketObjectUrl("locations/location_1.zip"),
              "http://127.0.0.1:8080/bucket/o/locations%2Flocation_1.zip?alt=media");
    // Takes a name that is already encoded: encoding it again would turn %2F into %252F.
    EXPECT_EQ(s.bucketMediaUrl("icons%2Ficon_0.png"), "http://127.0.0.1:8080/bucket/o/icons%2Ficon_0.png?alt=media");
    EXPECT_EQ(s.webEndpointUrl("lvl"), "http://127.0.0.1:8080/web/lvl");
}

TEST_F(SettingsFixture, MissingFileGivesDefaultsAndANote) {
    const Settings s = Settings::load(temp.path() / "absent.json", log);
    EXPECT_TRUE(s.databaseUrl.empty());
    EXPECT_TRUE(s.probeUrl.empty());
    EXPECT_TRUE(s.databaseKey.empty());
    // Exactly one line, so the absent file is noted once and is not an error.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("absent.json"));
}

TEST_F(SettingsFixture, MissingKeysStayEmpty) {
    const Settings s = Settings::load(writeFile(R"({"webUrl": "http://w"})"), log);
    EXPECT_EQ(s.webUrl, "http://w");
    EXPECT_TRUE(s.bucketUrl.empty());
}

TEST_F(SettingsFixture, BrokenFilesAreClearErrorsNamingFileAndKey) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // An empty file counts as malformed, not as missing. The last key has the right length of 40
    // but ends in "!", so it tests the character rule apart from the length rule that "short"
    // breaks.
    const Case cases[] = {
        {R"({"databaseUrl": "http://db",)", "malformed JSON"},
        {"", "malformed JSON"},
        {R"(["databaseUrl"])", "must be a JSON object"},
        {R"({"databaseUrl": 5})", "\"databaseUrl\" must be a string"},
        {R"({"probeUrl": {"a": 1}})", "\"probeUrl\" must be a string"},
        {R"({"databaseKey": "short"})", "\"databaseKey\" must be 40 letters and digits"},
        {R"({"localFileKey": "L0calFileKey0123456789abcdefghijABCDEFG!"})", "\"localFileKey\" must be 40"},
    };
    for (const Case& c : cases) {
        const std::string error = loadError(c.text);
        EXPECT_THAT(error, HasSubstr("settings.json")) << c.text;
        EXPECT_THAT(error, HasSubstr(c.mentions)) << c.text;
    }
}

TEST_F(SettingsFixture, ParseErrorsDoNotQuoteTheKeys) {
    // The text breaks after a complete key, so the parser has already read the key when it fails.
    const std::string error = loadError(joined({R"({"databaseKey": ")", kDatabaseKey, "\" tru }"}));
    EXPECT_THAT(error, HasSubstr("malformed JSON"));
    EXPECT_THAT(error, ::testing::Not(HasSubstr(kDatabaseKey)));
    // Here the text ends inside the key's string, so the key is the very token being read at the
    // failure.
    const std::string unterminated = loadError(joined({R"({"localFileKey": ")", kLocalKey}));
    EXPECT_THAT(unterminated, ::testing::Not(HasSubstr(kLocalKey)));
}

TEST_F(SettingsFixture, WrittenSettingsReadBackTheSame) {
    Settings s;
    s.databaseUrl = "http://db";
    s.socialAppId = "42";
    s.databaseKey = kDatabaseKey;
    // Goes through text alone, with no file or log, and the key must appear in it unmasked to read
    // back equal.
    const Settings back = Settings::parse(s.toJson(), "memory");
    EXPECT_EQ(back.databaseUrl, "http://db");
    EXPECT_EQ(back.socialAppId, "42");
    EXPECT_EQ(back.databaseKey, kDatabaseKey);
}

TEST(UrlEncodeTest, EncodesAllButUnreservedCharacters) {
    // A space becomes %20, not "+", while dot and tilde stay.
    EXPECT_EQ(platform::urlEncode("configurators/user data~v1.json"), "configurators%2Fuser%20data~v1.json");
    EXPECT_EQ(platform::urlEncode("a+b&c=d?%"), "a%2Bb%26c%3Dd%3F%25");
    // Encoding works on bytes: this one UTF-8 character of two bytes gives two escapes.
    EXPECT_EQ(platform::urlEncode("\xD0\x9F"), "%D0%9F");
}
