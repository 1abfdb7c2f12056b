/*
 * Masks text in two independent ways: hideAuthValues scans for parameter names and drops what
 * follows them, while hideSecrets looks for known strings wherever they stand. Both work on a copy
 * and leave the caller's text alone.
 */
#include "platform/runtime/Redaction.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kHidden = "<hidden>";
constexpr std::string_view kAuth = "auth=";
// The social network's access token, in graph and dialog addresses.
constexpr std::string_view kAccessToken = "access_token=";

bool endsValue(char c) {
    return c == '&' || c == '"' || c == '\'' || std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool nameStartsAt(std::string_view text, std::size_t i, std::string_view name) {
    // The caller keeps `i` below text.size(), so the subtraction cannot wrap.
    if (text.size() - i < name.size()) return false;
    for (std::size_t k = 0; k < name.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[i + k])) != name[k]) return false;
    return true;
}

// The length of the secret-bearing name at `i`, or 0.
std::size_t hiddenNameAt(std::string_view text, std::size_t i) {
    if (nameStartsAt(text, i, kAuth)) return kAuth.size();
    if (nameStartsAt(text, i, kAccessToken)) return kAccessToken.size();
    return 0;
}

} // namespace

std::string hideAuthValues(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t name = hiddenNameAt(text, i);
        if (name == 0) {
            out += text[i++];
            continue;
        }
        // The name is copied from the text and keeps its case: "AUTH=abc&x=1" becomes
        // "AUTH=<hidden>&x=1". An empty value gets the mark too.
        out.append(text.substr(i, name));
        out.append(kHidden);
        i += name;
        while (i < text.size() && !endsValue(text[i])) ++i;
    }
    return out;
}

std::string hideSecrets(std::string_view text, const std::vector<std::string>& secrets) {
    std::string out(text);
    for (const std::string& secret : secrets) {
        // An empty string is found at every position, so the loop below would never end.
        if (secret.empty()) continue;
        // The search goes on behind the inserted mark; otherwise a secret such as "hid" would be
        // found inside it again and again.
        for (std::size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + kHidden.size()))
            out.replace(at, secret.size(), kHidden);
    }
    return out;
}

} // namespace platform
