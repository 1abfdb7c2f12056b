#pragma once

// OpenSSL's libcrypto, loaded at its first use instead of with the program: loading and linking
// it (and libzip, which brings it too) cost every start a few milliseconds before main() runs,
// all of it before the first frame, which signs and checks nothing.

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

namespace platform {

struct CryptoLibrary {
    decltype(&::HMAC) hmac = nullptr;
    decltype(&::EVP_sha256) sha256 = nullptr;
    decltype(&::CRYPTO_memcmp) memcmp = nullptr;
    decltype(&::EVP_EncodeBlock) encodeBlock = nullptr;
    decltype(&::EVP_DecodeBlock) decodeBlock = nullptr;

    // The library, loaded at the first call (from any thread) and kept for the rest of the
    // program; null when it cannot be loaded, with the reason in `error`.
    static const CryptoLibrary* load(std::string& error);
    // The same, throwing std::runtime_error when it cannot be loaded.
    static const CryptoLibrary& get();
};

} // namespace platform
