/*
 * Checks HMAC-SHA-256 against known digests, written as hex for comparison, and checks an equality
 * function that must look at the full length of both texts.
 */
#include "platform/crypto/Hmac.h"

#include <gtest/gtest.h>

#include <string>

using platform::constantTimeEqual;
using platform::hmacSha256;

namespace {

// Writes the high half of each byte first, so 0xb0 becomes "b0". Reading through unsigned char
// matters: a negative char would give an index outside the digits.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// RFC 4231 test cases 1, 2 and 6 (a key longer than the block is hashed first).
TEST(HmacSha256, MatchesPublishedVectors) {
    struct Case {
        std::string key, message, digest;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(hmacSha256(c.key, c.message)), c.digest) << c.message;
}

TEST(HmacSha256, AcceptsAnEmptyKeyAndMessage) {
    // An empty key and message are valid input with a digest of their own, not an error.
    EXPECT_EQ(hex(hmacSha256("", "")), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(ConstantTimeEqual, ComparesWholeTexts) {
    EXPECT_TRUE(constantTimeEqual("", ""));
    EXPECT_TRUE(constantTimeEqual("abc", "abc"));
    EXPECT_FALSE(constantTimeEqual("abc", "abd"));
    EXPECT_FALSE(constantTimeEqual("abc", "ab"));
    // The texts differ only after a zero byte, so a comparison that stopped there would wrongly
    // call them equal.
    EXPECT_FALSE(constantTimeEqual(std::string("a\0b", 3), std::string("a\0c", 3)));
}

} // namespace
