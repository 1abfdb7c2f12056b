/*
 * Converts between bytes and unpadded base64url by way of libcrypto's standard base64 block
 * functions, swapping the two differing characters and handling the padding around those calls.
 * Encoding throws when the library cannot be loaded, while decoding reports it in the result;
 * empty input needs no library in either direction.
 */
#include "platform/crypto/Base64Url.h"

#include "platform/crypto/CryptoLibrary.h"

#include <vector>

namespace platform {
namespace {

bool isUrlSafe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

} // namespace

std::string base64UrlEncode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
    // appends: 5 bytes need 4 * 2 + 1 = 9. The returned count leaves the NUL out.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int written = CryptoLibrary::get().encodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    std::string text(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written));
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    return text;
}

Base64UrlDecoded base64UrlDecode(std::string_view text) {
    // Checked before the translation below, since "+", "/" and "=" would otherwise pass as valid
    // standard base64.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isUrlSafe(text[i])) {
            return {std::nullopt, "base64url: character " + std::to_string(static_cast<unsigned char>(text[i])) +
                                      " at offset " + std::to_string(i) + " is outside the URL-safe alphabet"};
        }
    }
    // One leftover character carries only 6 bits: no encoder produces it.
    if (text.size() % 4 == 1) return {std::nullopt, "base64url: length " + std::to_string(text.size()) + " is impossible"};
    if (text.empty()) return {std::string{}, {}};

    std::string standard(text);
    for (char& c : standard) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
    }
    // Fills up to a multiple of four: length 6 gets 2 signs, 7 gets 1, and 8 gets 0 through the
    // outer remainder.
    const std::size_t padding = (4 - standard.size() % 4) % 4;
    standard.append(padding, '=');

    std::string missing;
    const CryptoLibrary* crypto = CryptoLibrary::load(missing);
    if (!crypto) return {std::nullopt, "base64url: libcrypto cannot be loaded: " + missing};
    // Six characters padded to eight decode to 6 bytes here, of which the 2 for the padding are
    // cut off below, leaving 4.
    std::vector<unsigned char> out(standard.size() / 4 * 3);
    int written = crypto->decodeBlock(out.data(), reinterpret_cast<const unsigned char*>(standard.data()),
                                  static_cast<int>(standard.size()));
    if (written < 0) return {std::nullopt, "base64url: text does not decode"};
    // EVP_DecodeBlock counts the bytes the padding stands for; they are not data.
    return {std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written) - padding), {}};
}

} // namespace platform
