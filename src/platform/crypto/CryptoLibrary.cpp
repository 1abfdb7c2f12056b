/*
 * Fills a table of libcrypto function pointers at run time. Both get and loadCryptoLibrary go
 * through load, and differ in that get throws on failure while loadCryptoLibrary drops the reason.
 */
#include "platform/crypto/CryptoLibrary.h"

#include "platform/crypto/Hmac.h"

#include "platform/runtime/LibraryFunction.h"

#include <stdexcept>

namespace platform {

namespace {

#ifdef __ANDROID__
constexpr const char* kCryptoFile = "libcrypto.so";
#else
constexpr const char* kCryptoFile = "libcrypto.so.3";
#endif

bool loadInto(CryptoLibrary& crypto, std::string& failure) {
    return loadLibrary(kCryptoFile, failure, [&crypto](void* library) {
        // Succeeds only when all five functions are bound; the chain stops at the first one that
        // is not, leaving the later pointers null.
        return bindFunction(library, crypto.hmac, "HMAC") && bindFunction(library, crypto.sha256, "EVP_sha256") &&
               bindFunction(library, crypto.memcmp, "CRYPTO_memcmp") &&
               bindFunction(library, crypto.encodeBlock, "EVP_EncodeBlock") &&
               bindFunction(library, crypto.decodeBlock, "EVP_DecodeBlock");
    });
}

} // namespace

const CryptoLibrary* CryptoLibrary::load(std::string& error) {
    return loadOnce(loadInto, error);
}

const CryptoLibrary& CryptoLibrary::get() {
    std::string error;
    const CryptoLibrary* crypto = load(error);
    if (!crypto) throw std::runtime_error("libcrypto cannot be loaded: " + error);
    return *crypto;
}

void loadCryptoLibrary() {
    std::string ignored; // the first use reports it
    CryptoLibrary::load(ignored);
}

} // namespace platform
