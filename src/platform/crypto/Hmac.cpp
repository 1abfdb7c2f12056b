/*
 * Computes signatures and compares them through the function table of CryptoLibrary, whose get
 * throws when the library cannot be loaded.
 */
#include "platform/crypto/Hmac.h"

#include "platform/crypto/CryptoLibrary.h"

#include <stdexcept>

namespace platform {

std::string hmacSha256(std::string_view key, std::string_view message) {
    // Sized for the largest digest OpenSSL has; the call sets length to the bytes really written,
    // 32 for SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty key is legal HMAC; OpenSSL wants a non-null pointer for it.
    static const unsigned char emptyKey = 0;
    const void* keyData = key.empty() ? &emptyKey : static_cast<const void*>(key.data());
    const CryptoLibrary& crypto = CryptoLibrary::get();
    if (crypto.hmac(crypto.sha256(), keyData, static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 failed in libcrypto");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

bool constantTimeEqual(std::string_view a, std::string_view b) {
    // A length difference returns at once, so timing can show the lengths but not the content.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CryptoLibrary::get().memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace platform
