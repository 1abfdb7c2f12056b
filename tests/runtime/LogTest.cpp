/*
 * Checks the text a log hands to its sink: hidden token values, hidden registered secrets and the
 * level filter. The fixture's sink collects each line, so a test logs something and compares the
 * lines. The redact call is held to the same result as logging.
 */
#include "platform/runtime/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using platform::Log;
using platform::LogLevel;
using ::testing::ElementsAre;

namespace {

struct LogFixture : ::testing::Test {
    Log log;
    std::vector<std::string> lines;
    LogFixture() {
        log.setSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
};

} // namespace

TEST_F(LogFixture, AuthQueryValuesAreHidden) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A value runs up to "&", a quote, an apostrophe, a tab or the end, and an empty value is
    // replaced too. Names match in either case and keep their spelling. "author=" stays, since "="
    // must follow "auth" directly, while "my_access_token=" matches by its ending.
    const Case cases[] = {
        {"GET https://db/u/1.json?auth=eyJ.abc.def", "GET https://db/u/1.json?auth=<hidden>"},
        {"?auth=tok&x=1", "?auth=<hidden>&x=1"},
        {"?x=1&auth=tok&auth=two", "?x=1&auth=<hidden>&auth=<hidden>"},
        {"url=\"http://h/p?auth=tok\" done", "url=\"http://h/p?auth=<hidden>\" done"},
        {"'?auth=tok'", "'?auth=<hidden>'"},
        {"auth=tok\tnext", "auth=<hidden>\tnext"},
        {"?AUTH=tok", "?AUTH=<hidden>"},
        {"?auth=", "?auth=<hidden>"},
        {"no token here", "no token here"},
        {"author=ann", "author=ann"},
        {"GET http://g/v2.8/me?fields=id&access_token=sbx12&x=1", "GET http://g/v2.8/me?fields=id&access_token=<hidden>&x=1"},
        {"dialog?redirect_uri=s%2F&ACCESS_TOKEN=tok", "dialog?redirect_uri=s%2F&ACCESS_TOKEN=<hidden>"},
        {"my_access_token=tok", "my_access_token=<hidden>"},
    };
    for (const Case& c : cases) {
        // Lets the size check count this case's line alone.
        lines.clear();
        log.info(c.in);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.out) << c.in;
        EXPECT_EQ(log.redact(c.in), c.out);
    }
}

TEST_F(LogFixture, RegisteredSecretsAreHiddenWhereverTheyAppear) {
    const std::string key = "Abcdefghij0123456789Abcdefghij0123456789";
    log.addSecret(key);
    log.addSecret(""); // an empty secret must not mask everything
    log.warn("signing with " + key + " then " + key + "!");
    // After "key=" only the registered secret applies; after "auth=" both rules do, and the result
    // must still be a single mark.
    log.error("key=" + key + "&auth=" + key);
    EXPECT_THAT(lines, ElementsAre("signing with <hidden> then <hidden>!", "key=<hidden>&auth=<hidden>"));
}

TEST_F(LogFixture, LinesBelowTheMinimumLevelAreDropped) {
    // The minimum is inclusive: warnings pass, while debug and info are dropped.
    log.setMinimumLevel(LogLevel::Warn);
    log.debug("d");
    log.info("i");
    log.warn("w");
    log.error("e");
    EXPECT_THAT(lines, ElementsAre("w", "e"));
    EXPECT_EQ(log.minimumLevel(), LogLevel::Warn);
}
