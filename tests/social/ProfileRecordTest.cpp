/*
 * Feeds profile answers as raw JSON text to one function that merges them into a player's record,
 * and checks the record afterwards. A field that is missing or has the wrong type leaves the
 * record's old value, while an answer that is no JSON object leaves the whole record alone. The
 * table covers single fields and their limits, and the separate tests cover the returned previous
 * id and the refused answers.
 */
#include <gtest/gtest.h>

#include "internetServices/social/ProfileRecord.h"

namespace internetServices::social {
namespace {

using nlohmann::json;

// The old values differ from those in the answers, so a kept field can be told from a stored one.
// A "facebook" of 0 stands for no id yet.
json freshRecord() {
    return {{"provider", "anonymous"},
            {"personalInfo", {{"name", "old"}, {"img", "old.png"}, {"facebook", 0}, {"timezone", 3}}}};
}

struct ProfileCase {
    // Also the source of the test's name, so two labels must still differ once their punctuation
    // has become underscores.
    const char* label;
    const char* answer;
    json expectedPersonal; // members checked in `personalInfo`
};

class ProfileTable : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileTable, StoresTheFieldsItIsGiven) {
    json record = freshRecord();
    const auto stored = storeProfile(record, GetParam().answer);
    ASSERT_TRUE(stored.stored);
    EXPECT_EQ(record["provider"], "facebook");
    // Only the members a case lists are compared. A listed member that the record lacks is read as
    // null and fails the comparison.
    for (const auto& [key, value] : GetParam().expectedPersonal.items()) {
        EXPECT_EQ(record["personalInfo"][key], value) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileTable,
    ::testing::Values(
        ProfileCase{"all fields, id beyond 32 bits",
                    R"({"id":"10212345678901234","name":"Ann","email":"a@b.c","gender":"female","timezone":2,
                        "picture":{"data":{"url":"https://p/t1.0-1/a.jpg?oh=1&oe=2"}}})",
                    {{"facebook", int64_t{10212345678901234}},
                     {"name", "Ann"},
                     {"email", "a@b.c"},
                     {"gender", "female"},
                     {"timezone", 2},
                     {"img", "https://p/t1.0-1/a.jpg?oh=1&oe=2"}}},
        ProfileCase{"largest 64-bit id", R"({"id":"9223372036854775807"})",
                    {{"facebook", int64_t{9223372036854775807}}}},
        ProfileCase{"id as a number", R"({"id":4500000000})", {{"facebook", int64_t{4500000000}}}},
        ProfileCase{"fractional zones are cut to whole hours", R"({"id":"7","timezone":5.5})",
                    {{"timezone", 5}}},
        ProfileCase{"negative fractional zone", R"({"id":"7","timezone":-3.5})", {{"timezone", -3}}},
        ProfileCase{"missing fields keep the record's", R"({"id":"7"})",
                    {{"facebook", 7}, {"name", "old"}, {"img", "old.png"}, {"timezone", 3}}},
        ProfileCase{"fields of the wrong type keep the record's",
                    R"({"id":"12ab","name":5,"timezone":"x","picture":{"data":{"url":7}}})",
                    {{"facebook", 0}, {"name", "old"}, {"img", "old.png"}, {"timezone", 3}}},
        ProfileCase{"an id beyond 64 bits is not taken", R"({"id":"92233720368547758070"})", {{"facebook", 0}}},
        ProfileCase{"a negative id is not taken", R"({"id":-5})", {{"facebook", 0}}},
        ProfileCase{"the picture's address is normalised",
                    R"({"picture":{"data":{"url":"https://p/a.jpg?_nc=1&oh=9"}}})",
                    {{"img", "https://p/a.jpg?oh=1&oh=9"}}}),
    [](const auto& testCase) {
        // GoogleTest takes only letters, digits and underscores in these names. The cast is needed
        // because isalnum is undefined for negative char values.
        std::string name;
        for (const char c : std::string(testCase.param.label)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Profile, ReportsTheSocialIdFromBeforeForTheLinkCheck) {
    json record = freshRecord();
    // Both calls work on one record: the first finds 0 and stores 42, and the second returns that
    // 42 while storing 43.
    EXPECT_EQ(storeProfile(record, R"({"id":"42"})").previousSocialId, 0);
    EXPECT_EQ(storeProfile(record, R"({"id":"43"})").previousSocialId, 42);
}

TEST(Profile, AnAnswerThatIsNoObjectChangesNothing) {
    for (const char* answer : {"", "null", "[1,2]", "{broken", "\"text\""}) {
        // Made anew for each answer, so a change made by one cannot hide or cause a failure in the
        // next.
        json record = freshRecord();
        EXPECT_FALSE(storeProfile(record, answer).stored) << answer;
        EXPECT_EQ(record, freshRecord()) << answer;
    }
}

} // namespace
} // namespace internetServices::social
