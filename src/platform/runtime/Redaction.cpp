#include "platform/runtime/Redaction.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kHidden = "<hidden>";
constexpr std::string_view kAuth = "auth=";

bool endsValue(char c) {
    return c == '&' || c == '"' || c == '\'' || std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool authStartsAt(std::string_view text, std::size_t i) {
    if (text.size() - i < kAuth.size()) return false;
    for (std::size_t k = 0; k < kAuth.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[i + k])) != kAuth[k]) return false;
    return true;
}

} // namespace

std::string hideAuthValues(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!authStartsAt(text, i)) {
            out += text[i++];
            continue;
        }
        out.append(text.substr(i, kAuth.size()));
        out.append(kHidden);
        i += kAuth.size();
        while (i < text.size() && !endsValue(text[i])) ++i;
    }
    return out;
}

std::string hideSecrets(std::string_view text, const std::vector<std::string>& secrets) {
    std::string out(text);
    for (const std::string& secret : secrets) {
        if (secret.empty()) continue;
        for (std::size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + kHidden.size()))
            out.replace(at, secret.size(), kHidden);
    }
    return out;
}

} // namespace platform
