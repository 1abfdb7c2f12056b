/*
 * Builds and checks three-segment HS256 tokens. Encoding joins the two encoded texts with a dot
 * and signs exactly that string. Verification splits the token, decodes the segments, parses
 * header and payload and only then compares signatures, so the reported fault is the first one met
 * in that order. A payload is handed out only after the signature has matched.
 */
#include "platform/crypto/WebToken.h"

#include "platform/crypto/Base64Url.h"
#include "platform/crypto/Hmac.h"

#include <array>
#include <stdexcept>

namespace platform {
namespace {

std::string signature(std::string_view signedPart, std::string_view key) {
    return base64UrlEncode(hmacSha256(key, signedPart));
}

// Invalid UTF-8 inside a string becomes U+FFFD instead of throwing from deep inside a save.
std::string compactJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

VerifiedToken refuse(TokenFault fault, std::string reason) {
    return VerifiedToken{std::nullopt, fault, std::move(reason)};
}

// Needs exactly two dots: "ab.c.d" has them at 2 and 4 and gives "ab", "c" and "d". Segments may
// be empty, and the parts are views into the token, so they must not outlive its text.
bool splitThree(std::string_view token, std::array<std::string_view, 3>& parts) {
    std::size_t first = token.find('.');
    if (first == std::string_view::npos) return false;
    std::size_t second = token.find('.', first + 1);
    if (second == std::string_view::npos) return false;
    if (token.find('.', second + 1) != std::string_view::npos) return false;
    parts = {token.substr(0, first), token.substr(first + 1, second - first - 1), token.substr(second + 1)};
    return true;
}

bool hasAlgorithm(const nlohmann::json& header) {
    if (!header.is_object()) return false;
    auto alg = header.find("alg");
    // The type is tested before get_ref, which would throw on a value that is not a string.
    return alg != header.end() && alg->is_string() && !alg->get_ref<const std::string&>().empty();
}

} // namespace

// The JSON library makes an object of a list made up only of pairs that start with a string.
nlohmann::json hs256Header() { return {{"alg", "HS256"}, {"typ", "JWT"}}; }

std::string encodeHs256TokenTexts(std::string_view headerJson, std::string_view payloadJson, std::string_view key) {
    std::string token = base64UrlEncode(headerJson);
    token += '.';
    token += base64UrlEncode(payloadJson);
    // Signed before the second dot is added, because the signature covers only header, dot and
    // payload.
    std::string sig = signature(token, key);
    token += '.';
    token += sig;
    return token;
}

std::string encodeHs256Token(const nlohmann::json& header, const nlohmann::json& payload, std::string_view key) {
    if (!header.is_object()) throw std::invalid_argument("web token: header must be a JSON object");
    if (!payload.is_object()) throw std::invalid_argument("web token: payload must be a JSON object");
    return encodeHs256TokenTexts(compactJson(header), compactJson(payload), key);
}

std::string encodeHs256Token(const nlohmann::json& payload, std::string_view key) {
    return encodeHs256Token(hs256Header(), payload, key);
}

VerifiedToken verifyHs256Token(std::string_view token, std::string_view key) {
    std::array<std::string_view, 3> parts;
    if (!splitThree(token, parts)) return refuse(TokenFault::NotThreeSegments, "web token: not three segments");

    static constexpr std::array<const char*, 3> names = {"header", "payload", "signature"};
    std::array<std::string, 2> texts;
    for (std::size_t i = 0; i < 3; ++i) {
        Base64UrlDecoded decoded = base64UrlDecode(parts[i]);
        if (!decoded) return refuse(TokenFault::BadBase64Url, std::string("web token: ") + names[i] + ": " + decoded.error);
        // The signature is decoded just to report bad base64url; its bytes are not kept, since the
        // comparison below works on the encoded text.
        if (i < 2) texts[i] = std::move(*decoded.bytes);
    }

    // With exceptions switched off, a parse fault gives a discarded value instead of throwing.
    nlohmann::json header = nlohmann::json::parse(texts[0], nullptr, false);
    if (header.is_discarded()) return refuse(TokenFault::HeaderNotJson, "web token: header is not JSON");
    nlohmann::json payload = nlohmann::json::parse(texts[1], nullptr, false);
    if (payload.is_discarded()) return refuse(TokenFault::PayloadNotJson, "web token: payload is not JSON");
    if (!hasAlgorithm(header)) return refuse(TokenFault::MissingAlgorithm, "web token: header has no alg");

    // Cut from the token as it arrived, with the first dot: segments of 4 and 2 characters give
    // the first 4 + 1 + 2 = 7.
    const std::string_view signedPart = token.substr(0, parts[0].size() + 1 + parts[1].size());
    // The recomputed signature is 43 characters, 32 bytes in base64url without the padding sign,
    // so a third segment of another length fails at once.
    if (!constantTimeEqual(signature(signedPart, key), parts[2])) {
        return refuse(TokenFault::SignatureMismatch, "web token: signature does not match");
    }
    return VerifiedToken{std::move(payload), TokenFault::None, {}};
}

} // namespace platform
