/*
 * Checks signing and verifying of HS256 web tokens. encodeHs256Token builds a token from a JSON
 * payload, while encodeHs256TokenTexts signs header and payload texts exactly as given, which also
 * allows correctly signed tokens with broken contents. verifyHs256Token returns either the payload
 * or a TokenFault with a reason. The tests cover the RFC example, round trips, each kind of
 * refusal in the table and changes of single characters.
 */
#include "platform/crypto/Base64Url.h"
#include "platform/crypto/WebToken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

using nlohmann::json;
using platform::base64UrlEncode;
using platform::encodeHs256Token;
using platform::encodeHs256TokenTexts;
using platform::TokenFault;
using platform::verifyHs256Token;

namespace {

const std::string key = "k7Qx2LmPa9TcR4vWz8NbYe3Hs6Ju1GdFo5KiXq0A"; // 40 letters and digits

// RFC 7515 appendix A.1: the HS256 example with its octet-sequence key.
const std::string rfcKeyJwk = "AyM1SysPpbyDfgZld3umj1qzKObwVMkoqQ-EstJQLr_T-1qS0gZH75aKtMN3Yj0iPS4hcgUuTwjAzZr1Z9CAow";
// The line breaks and spaces belong to the signed bytes; writing the same JSON in another layout
// would give a different signature.
const std::string rfcHeader = "{\"typ\":\"JWT\",\r\n \"alg\":\"HS256\"}";
const std::string rfcPayload = "{\"iss\":\"joe\",\r\n \"exp\":1300819380,\r\n \"http://example.com/is_root\":true}";
const std::string rfcToken =
    "eyJ0eXAiOiJKV1QiLA0KICJhbGciOiJIUzI1NiJ9"
    ".eyJpc3MiOiJqb2UiLA0KICJleHAiOjEzMDA4MTkzODAsDQogImh0dHA6Ly9leGFtcGxlLmNvbS9pc19yb290Ijp0cnVlfQ"
    ".dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";

// The key is published as Base64url text and has to be decoded first, as HMAC works on the raw
// bytes.
std::string rfcKey() { return *platform::base64UrlDecode(rfcKeyJwk).bytes; }

TEST(WebTokenRfc7515, VerifiesTheHs256Example) {
    auto verified = verifyHs256Token(rfcToken, rfcKey());
    ASSERT_TRUE(verified) << verified.reason;
    EXPECT_EQ((*verified.payload)["iss"], "joe");
    EXPECT_EQ((*verified.payload)["exp"].get<std::int64_t>(), 1300819380);
    EXPECT_EQ((*verified.payload)["http://example.com/is_root"], true);
}

// The whole token can be compared because HMAC has no random part and the texts are not rewritten
// before signing.
TEST(WebTokenRfc7515, SigningTheExampleTextsGivesTheExampleToken) {
    EXPECT_EQ(encodeHs256TokenTexts(rfcHeader, rfcPayload, rfcKey()), rfcToken);
}

TEST(WebToken, RoundTripsAnAuthTokenPayload) {
    json payload = {{"iat", 1798000000}, {"v", "0"}, {"d", {{"uid", "4294967295"}, {"provider", "anonymous"}, {"fid", "0"}}}};
    std::string token = encodeHs256Token(payload, key);
    // Two dots separate the three segments: header, payload and signature.
    EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 2);
    EXPECT_EQ(token.find('='), std::string::npos);
    auto verified = verifyHs256Token(token, key);
    ASSERT_TRUE(verified) << verified.reason;
    EXPECT_EQ(*verified.payload, payload);
}

TEST(WebToken, KeepsSixtyFourBitIntegersExact) {
    // Holds values that a double or a signed type would damage: 9007199254740993 is 2^53 + 1 and
    // would round to ...992, and the uid is the largest unsigned 64-bit number. The lowest value
    // is one above the true minimum, which cannot be written as a plain signed literal.
    json payload = {{"lastConnectDate", std::int64_t{1798000000123}},
                    {"beyondDouble", std::int64_t{9007199254740993}},
                    {"lowest", std::int64_t{-9223372036854775807}},
                    {"uid", std::uint64_t{18446744073709551615u}}};
    auto verified = verifyHs256Token(encodeHs256Token(payload, key), key);
    ASSERT_TRUE(verified) << verified.reason;
    EXPECT_EQ((*verified.payload)["lastConnectDate"].get<std::int64_t>(), 1798000000123);
    EXPECT_EQ((*verified.payload)["beyondDouble"].get<std::int64_t>(), 9007199254740993);
    EXPECT_EQ((*verified.payload)["lowest"].get<std::int64_t>(), -9223372036854775807);
    EXPECT_EQ((*verified.payload)["uid"].get<std::uint64_t>(), 18446744073709551615u);
}

// The signature covers the header as it arrived, so verifying must not parse it and write it out
// again, which could change the member order.
TEST(WebToken, AcceptsAHeaderInAnyMemberOrderAsStored) {
    std::string token = encodeHs256TokenTexts(R"({"typ":"JWT","alg":"HS256"})", R"({"a":1})", key);
    auto verified = verifyHs256Token(token, key);
    ASSERT_TRUE(verified) << verified.reason;
    EXPECT_EQ((*verified.payload)["a"], 1);
}

TEST(WebToken, DecodesPayloadSegmentsHoldingDashAndUnderscore) {
    // "?>" and "??" encode to text with "-" and "_" in the URL-safe alphabet.
    json payload = {{"s", "\?\?>>\?\?~~~"}};
    std::string token = encodeHs256Token(payload, key);
    std::string segment = token.substr(token.find('.') + 1);
    segment = segment.substr(0, segment.find('.'));
    // Guards the test itself: without one of these characters in the payload segment, the round
    // trip below would prove nothing about them.
    EXPECT_NE(segment.find_first_of("-_"), std::string::npos) << segment;
    auto verified = verifyHs256Token(token, key);
    ASSERT_TRUE(verified) << verified.reason;
    EXPECT_EQ(*verified.payload, payload);
}

TEST(WebToken, RefusesBrokenTokensWithTheirReason) {
    const std::string good = encodeHs256Token({{"a", 1}}, key);
    // The payload segment lies between the first and the last dot, hence the length of last minus
    // first minus 1.
    const std::string body = good.substr(good.find('.') + 1, good.rfind('.') - good.find('.') - 1);
    // Signs with the right key, so that a refusal comes from the header or payload text and not
    // from the signature.
    auto signedWith = [](const std::string& header, const std::string& payload) {
        return encodeHs256TokenTexts(header, payload, key);
    };
    // Most faults here depend on a detail of the token. Cutting 4 of the 43 signature characters
    // leaves 39, still a valid Base64url length, so the result is a mismatch and not a decoding
    // fault. The unsigned token keeps its last dot and so still has three segments, the third one
    // empty.
    struct Case {
        const char* what;
        std::string token;
        TokenFault fault;
    } cases[] = {
        {"empty", "", TokenFault::NotThreeSegments},
        {"one segment", "abc", TokenFault::NotThreeSegments},
        {"two segments", "abc.def", TokenFault::NotThreeSegments},
        {"four segments", good + ".x", TokenFault::NotThreeSegments},
        {"padding sign", "eyJhbGciOiJIUzI1NiJ9=." + body + ".abc", TokenFault::BadBase64Url},
        {"standard alphabet", "ab+c." + body + ".abc", TokenFault::BadBase64Url},
        {"bad signature text", good.substr(0, good.rfind('.')) + ".a/b", TokenFault::BadBase64Url},
        {"header not JSON", signedWith("not json", R"({"a":1})"), TokenFault::HeaderNotJson},
        {"payload not JSON", signedWith(R"({"alg":"HS256"})", "{\"a\":"), TokenFault::PayloadNotJson},
        {"no alg", signedWith(R"({"typ":"JWT"})", R"({"a":1})"), TokenFault::MissingAlgorithm},
        {"empty alg", signedWith(R"({"alg":""})", R"({"a":1})"), TokenFault::MissingAlgorithm},
        {"alg not text", signedWith(R"({"alg":5})", R"({"a":1})"), TokenFault::MissingAlgorithm},
        {"header is a list", signedWith(R"(["alg"])", R"({"a":1})"), TokenFault::MissingAlgorithm},
        {"other key", encodeHs256Token({{"a", 1}}, "another-key"), TokenFault::SignatureMismatch},
        {"signature cut", good.substr(0, good.size() - 4), TokenFault::SignatureMismatch},
        {"unsigned", good.substr(0, good.rfind('.') + 1), TokenFault::SignatureMismatch},
    };
    for (const auto& c : cases) {
        auto verified = verifyHs256Token(c.token, key);
        EXPECT_FALSE(verified) << c.what;
        EXPECT_EQ(verified.fault, c.fault) << c.what << ": " << verified.reason;
        EXPECT_FALSE(verified.reason.empty()) << c.what;
        // The reason may end up in logs or messages, so it must not contain the key.
        EXPECT_EQ(verified.reason.find(key), std::string::npos) << c.what;
    }
}

TEST(WebToken, AnyChangedCharacterInAnySegmentIsRefused) {
    const std::string token = encodeHs256Token({{"uid", "12345"}, {"coins", 1000}}, key);
    for (std::size_t i = 0; i < token.size(); ++i) {
        // Replacing a dot would change the number of segments, which is a different fault and is
        // covered by the table above.
        if (token[i] == '.') continue;
        std::string changed = token;
        // 'A' is swapped for 'B' so that the character really changes. The last signature
        // character has two spare bits, as 43 characters hold 258 bits for a 256-bit digest;
        // turning an 'A' into 'B' there alters only those bits.
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(verifyHs256Token(changed, key)) << "changed at " << i;
    }
}

// A payload must be a JSON object. The call with an extra JSON object before the key has to apply
// the same rule, so both forms are tried.
TEST(WebToken, EncodingRefusesAPayloadThatIsNotAnObject) {
    EXPECT_THROW(encodeHs256Token(json::array({1, 2}), key), std::invalid_argument);
    EXPECT_THROW(encodeHs256Token(json("text"), json::object(), key), std::invalid_argument);
}

} // namespace
