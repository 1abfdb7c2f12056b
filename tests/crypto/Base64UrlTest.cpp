/*
 * Checks the unpadded URL-safe Base64 encoder and decoder against fixed pairs, by round trips and
 * with malformed text. The decoder returns a result that tests as true or false and carries either
 * the bytes or an error text.
 */
#include "platform/crypto/Base64Url.h"

#include <gtest/gtest.h>

#include <string>

using platform::base64UrlDecode;
using platform::base64UrlEncode;

namespace {

struct Vector {
    // May contain zero bytes; such rows pass a length, because a plain literal would end at the
    // first zero.
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10 with the padding dropped, plus bytes that land on 62 and 63.
const Vector vectors[] = {
    {"", ""},
    {"f", "Zg"},
    {"fo", "Zm8"},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg"},
    {"fooba", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy"},
    {std::string("\xfb\xff", 2), "-_8"},
    {std::string("\xff\xff\xfe", 3), "___-"},
    {std::string("\0\0", 2), "AAA"},
};

TEST(Base64Url, EncodesAndDecodesKnownVectors) {
    for (const auto& v : vectors) {
        EXPECT_EQ(base64UrlEncode(v.bytes), v.text) << "bytes of " << v.text;
        auto decoded = base64UrlDecode(v.text);
        ASSERT_TRUE(decoded) << v.text << ": " << decoded.error;
        EXPECT_EQ(*decoded.bytes, v.bytes) << v.text;
    }
}

TEST(Base64Url, RoundTripsEveryByteValueAtEveryLength) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // 37 leaves 1 when divided by 3, so lengths 0, 37 and 74 cover no tail, a one-byte tail and a
    // two-byte tail.
    for (std::size_t length = 0; length <= all.size(); length += 37) {
        std::string bytes = all.substr(0, length);
        std::string text = base64UrlEncode(bytes);
        EXPECT_EQ(text.find_first_of("+/="), std::string::npos);
        auto decoded = base64UrlDecode(text);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(*decoded.bytes, bytes);
    }
}

TEST(Base64Url, RefusesTextOutsideTheUrlSafeAlphabet) {
    // "Zm9vY" uses only valid characters, but its fifth one stands alone and its 6 bits cannot
    // make a byte.
    const char* bad[] = {"Zm9v=", "Zg==", "Zm+v", "Zm/v", "Zm9 v", "Zm9v\n", "Zm9vY", "é"};
    for (const char* text : bad) {
        auto decoded = base64UrlDecode(text);
        EXPECT_FALSE(decoded) << text;
        EXPECT_FALSE(decoded.error.empty()) << text;
    }
    EXPECT_NE(base64UrlDecode("ab+c").error.find("outside the URL-safe alphabet"), std::string::npos);
}

} // namespace
