/*
 * Checks how locale names become two-letter language codes and what a detected device reports on
 * Linux.
 */
#include "platform/runtime/Device.h"

#include <gtest/gtest.h>

using platform::Device;
using platform::languageCodeOf;

TEST(DeviceTest, LocaleNamesGiveTwoLetterLanguageCodes) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // The part before "_", "-", "." or "@" must be exactly two letters and is lowercased, so "RU"
    // gives "ru". Anything else falls back to "en", including the three-letter "fil" and the
    // digits "12".
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"en_US", "en"}, {"de-DE", "de"}, {"RU", "ru"},  {"fr", "fr"},
        {"pt_BR@euro", "pt"},  {"uk.UTF-8", "uk"}, {"C", "en"},  {"C.UTF-8", "en"}, {"POSIX", "en"},
        {"", "en"},            {"r", "en"},     {"12_34", "en"}, {"fil_PH", "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(languageCodeOf(c.locale), c.code) << '"' << c.locale << '"';
}

TEST(DeviceTest, DetectGivesASystemNameAndAValidCode) {
    Device device = Device::detect();
    EXPECT_EQ(device.systemName(), "Linux");
    ASSERT_EQ(device.language().size(), 2u);
    for (char c : device.language()) EXPECT_TRUE(c >= 'a' && c <= 'z');
    device.setScreenSize(540, 960);
    EXPECT_EQ(device.screenWidth(), 540);
    EXPECT_EQ(device.screenHeight(), 960);
}
