#include "internetServices/social/DialogPage.h"

#include <algorithm>
#include <map>

namespace internetServices::social {
namespace {

constexpr const char* kDialogPath = "/v2.8/dialog/app_requests";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] != '%') {
            out += text[i];
        } else {
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return out;
}

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::optional<std::map<std::string, std::string>> readQuery(const std::string& query) {
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        const auto key = decode(pair.substr(0, equals));
        const auto value = decode(equals == std::string::npos ? "" : pair.substr(equals + 1));
        if (!key || !value) return std::nullopt;
        values[*key] = *value;
        start = end + 1;
    }
    return values;
}

} // namespace

DialogPage readDialogPage(const std::string& address) {
    DialogPage page;
    const std::size_t at = address.find(kDialogPath);
    const std::size_t question = address.find('?');
    if (at == std::string::npos || question != at + std::string(kDialogPath).size()) return page;
    const auto values = readQuery(address.substr(question + 1));
    if (!values) return page;
    auto value = [&](const char* key) {
        const auto it = values->find(key);
        return it == values->end() ? std::string() : it->second;
    };
    DialogPage dialog;
    dialog.graphHost = address.substr(0, at);
    dialog.redirect = value("redirect_uri");
    dialog.accessToken = value("access_token");
    dialog.title = value("title");
    dialog.message = value("message");
    dialog.filters = value("filters");
    dialog.data = value("data");
    const std::string to = value("to");
    std::size_t start = 0;
    while (!to.empty() && start <= to.size()) {
        std::size_t comma = to.find(',', start);
        if (comma == std::string::npos) comma = to.size();
        const std::string id = to.substr(start, comma - start);
        if (!isDigits(id)) return page;
        dialog.to.push_back(id);
        start = comma + 1;
    }
    if (dialog.to.empty() && dialog.filters != "app_users" && dialog.filters != "app_non_users") return page;
    dialog.isRequestDialog = true;
    return dialog;
}

std::vector<DialogFriend> dialogFriends(const DialogPage& page, const nlohmann::json& friends) {
    std::vector<DialogFriend> offered;
    if (!friends.is_object() || !friends.contains("data") || !friends["data"].is_array()) return offered;
    for (const auto& entry : friends["data"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) continue;
        const std::string id = entry["id"].get<std::string>();
        const bool plays = entry.value("installed", false) == true;
        const bool named = std::find(page.to.begin(), page.to.end(), id) != page.to.end();
        const bool offer = page.to.empty() ? (page.filters == "app_users") == plays : named;
        if (offer) offered.push_back({id, entry.value("name", std::string()), named});
    }
    return offered;
}

} // namespace internetServices::social
