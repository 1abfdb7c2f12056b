#pragma once
// HS256 JSON web tokens in compact form: base64url(header) "." base64url(payload) "." base64url(HMAC).
//
// Verification never re-serialises anything: the signature is recomputed over the first two
// segments exactly as they arrived, so the member order of a stored header is free. The header's
// `alg` must be present and non-empty, but the signature is always HMAC-SHA256 whatever it says,
// which also shuts out "alg: none" tokens.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// {"alg":"HS256","typ":"JWT"}
nlohmann::json hs256Header();

// Signs a JSON object as the whole payload (no claims are added). Throws std::invalid_argument
// when `payload` or `header` is not an object.
std::string encodeHs256Token(const nlohmann::json& header, const nlohmann::json& payload, std::string_view key);
std::string encodeHs256Token(const nlohmann::json& payload, std::string_view key);

// Signs header and payload texts as they stand (for exact reproduction of a known token).
std::string encodeHs256TokenTexts(std::string_view headerJson, std::string_view payloadJson, std::string_view key);

enum class TokenFault {
    None,
    NotThreeSegments,
    BadBase64Url,
    HeaderNotJson,
    PayloadNotJson,
    MissingAlgorithm,
    SignatureMismatch,
};

struct VerifiedToken {
    std::optional<nlohmann::json> payload;
    TokenFault fault = TokenFault::None;
    std::string reason; // for logs; never holds the key

    explicit operator bool() const { return payload.has_value(); }
};

VerifiedToken verifyHs256Token(std::string_view token, std::string_view key);

} // namespace platform
