/*
 * Runs isSafeRelativePath over two tables, names it must accept and names it must refuse, and
 * prints the name that failed.
 */
#include "platform/archive/SafePath.h"

#include <gtest/gtest.h>

#include <string>

using platform::isSafeRelativePath;

namespace {

TEST(SafeRelativePath, AcceptsPlainRelativePaths) {
    // Dots within a longer part ("c..d", "...e") and a single trailing slash are accepted.
    const char* safe[] = {"level_1", "levels/level_1", "map/location_0/v", "folder/", "a.b/c..d/...e", "текст.json",
                          "-x_y"};
    for (const char* name : safe) EXPECT_TRUE(isSafeRelativePath(name)) << name;
}

TEST(SafeRelativePath, RefusesNamesThatEscapeOrAreAmbiguous) {
    // Held as std::string because the last name contains a zero byte: the explicit length 3 keeps
    // it, where a C string would end after "a".
    const std::string unsafe[] = {
        "",         "/",          "/etc/passwd", "../up",       "a/../../b", "a/..",     "..",
        ".",        "./a",        "a/./b",       "a//b",        "a\\b",      "..\\evil", "C:/windows",
        "c:evil",   "folder//",   std::string("a\0b", 3),
    };
    for (const auto& name : unsafe) EXPECT_FALSE(isSafeRelativePath(name)) << name;
}

} // namespace
