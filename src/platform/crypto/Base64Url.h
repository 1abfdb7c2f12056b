#pragma once
// base64url (RFC 4648, URL-safe alphabet: letters, digits, "-" for 62, "_" for 63) with the
// trailing "=" padding left off, as web tokens carry it.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string base64UrlEncode(std::string_view bytes);

// The decoded bytes, or nothing with a reason in `error` (a character outside the alphabet,
// padding signs, or a length no encoder produces).
struct Base64UrlDecoded {
    std::optional<std::string> bytes;
    std::string error;

    explicit operator bool() const { return bytes.has_value(); }
};

Base64UrlDecoded base64UrlDecode(std::string_view text);

} // namespace platform
