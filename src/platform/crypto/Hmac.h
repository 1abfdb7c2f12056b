#pragma once
// HMAC-SHA256 and a comparison whose time does not depend on where two texts differ.

#include <string>
#include <string_view>

namespace platform {

// The 32 raw bytes of HMAC-SHA256(key, message).
std::string hmacSha256(std::string_view key, std::string_view message);

// True when a and b are equal. Texts of equal length are compared in time independent of their
// content, so a signature check does not tell an attacker how many leading bytes matched.
bool constantTimeEqual(std::string_view a, std::string_view b);

// Loads the library the functions of this module work with, from any thread; it is otherwise
// loaded at their first call. Where it cannot be loaded, they throw std::runtime_error (the
// base64url decoder reports it as its error).
void loadCryptoLibrary();

} // namespace platform
