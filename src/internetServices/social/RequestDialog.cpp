/*
 * Builds the address in two stages: the app id and the recipients are checked first, so that one
 * bad id yields no address at all, and the query is then put together member by member.
 */
#include "internetServices/social/RequestDialog.h"

#include "platform/runtime/Settings.h"

namespace internetServices::social {

namespace {

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The last character decides the separator: none right after "?", otherwise "&". The address must
// not be empty, because back() needs a character.
void append(std::string& address, const char* key, const std::string& value) {
    address += address.back() == '?' ? "" : "&";
    address += key;
    address += '=';
    address += platform::urlEncode(value);
}

} // namespace

std::optional<std::string> requestDialogAddress(const RequestDialog& dialog) {
    if (!isDigits(dialog.appId)) return std::nullopt;
    std::string recipients;
    for (const auto& id : dialog.filter.to) {
        if (!isDigits(id)) return std::nullopt;
        // Ids "12" and "34" become "12,34"; the comma is escaped with the rest when the list is
        // appended.
        recipients += recipients.empty() ? id : "," + id;
    }
    if (recipients.empty() && dialog.filter.filters.empty()) return std::nullopt;

    std::string address = dialog.dialogHost + "/v2.8/dialog/app_requests?";
    append(address, "redirect_uri", dialog.storePage + "/");
    append(address, "access_token", dialog.accessToken);
    append(address, "app_id", dialog.appId);
    append(address, "title", "Facebook");
    append(address, "message", dialog.message);
    if (recipients.empty()) {
        append(address, "filters", dialog.filter.filters);
    } else {
        append(address, "to", recipients);
    }
    append(address, "data", dialog.data);
    return address;
}

} // namespace internetServices::social
