/*
 * Pins down two functions over photo addresses. One rewrites the query that follows the last "jpg"
 * so that it begins with "oh=", and the other turns an address into a file name directly inside
 * the photo folder. The name is derived from the rewritten address, so a change in the rewriting
 * also changes which cached file an address leads to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "internetServices/social/PhotoAddress.h"

namespace internetServices::social {
namespace {

// Only the name of the first parameter is replaced and its value stays: "?_nc=1&oh=9" becomes
// "?oh=1&oh=9", even though this gives "oh" twice. The "/jpg/" folder case shows that the search
// runs from the end.
TEST(PhotoAddress, NormalisesTheQueryAfterTheLastJpg) {
    const struct {
        const char* address;
        const char* expected;
    } cases[] = {
        {"https://p/t1.0-1/a.jpg?oh=1&oe=2", "https://p/t1.0-1/a.jpg?oh=1&oe=2"},
        {"https://p/a.jpg?_nc=1&oh=9", "https://p/a.jpg?oh=1&oh=9"},
        {"https://p/jpg/a.jpg?x=1", "https://p/jpg/a.jpg?oh=1"},
        {"https://p/a.png?x=1", "https://p/a.png?x=1"},  // no "jpg": unchanged
        {"https://p/a.jpg", "https://p/a.jpg"},          // no "=": unchanged
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(normalisePhotoAddress(c.address), c.expected) << c.address;
}

TEST(PhotoCacheName, StaysAPlainFileInThePhotoFolderForHostileAddresses) {
    const char* hostile[] = {
        "https://p/t1.0-1/../../configurators/user.jpg?oh=a&oe=b",
        "t1.0-1/../../../etc/passwd",
        "/abs/olute.jpg?oh=/etc&oe=/x",
        "..",
        "",
        "https://p/a.jpg?oh=..%2F..%2Fuser&oe=..",
        "https://p/\\..\\..\\user.jpg?oh=\n&oe=\0",
        "https://p/t1.0-1/a.jpg?oh=x/y/z&oe=w",
    };
    for (const char* address : hostile) {
        const std::string name = photoCacheName(address);
        ASSERT_EQ(name.rfind(kPhotoFolder, 0), 0u) << address;
        const std::string file = name.substr(std::string(kPhotoFolder).size());
        EXPECT_EQ(file.size(), 16u + 4u) << address;
        // An answer of 16 means that the first sixteen characters are lower-case hex digits and
        // the dot comes right after them.
        EXPECT_EQ(file.find_first_not_of("0123456789abcdef"), 16u) << address;
        EXPECT_EQ(file.substr(16), ".png") << address;
        const auto normal = std::filesystem::path(name).lexically_normal();
        EXPECT_EQ(normal.parent_path(), "facebook") << address;
    }
}

TEST(PhotoCacheName, IsTheSameForOneAddressAndDiffersBetweenAddresses) {
    EXPECT_EQ(photoCacheName("https://p/a.jpg?oh=1&oe=2"), photoCacheName("https://p/a.jpg?oh=1&oe=2"));
    // The name is taken from the normalised address, so both spellings share one file.
    EXPECT_EQ(photoCacheName("https://p/a.jpg?_nc=1"), photoCacheName("https://p/a.jpg?oh=1"));
    EXPECT_NE(photoCacheName("https://p/a.jpg?oh=1&oe=2"), photoCacheName("https://p/b.jpg?oh=1&oe=2"));
}

} // namespace
} // namespace internetServices::social
