#pragma once

// The address of the social network's request dialog (path "/v2.8/dialog/app_requests"). Every
// value is percent-escaped, so a message, a token or a store address cannot add or change query
// members; recipients' ids must be digits.

#include <optional>
#include <string>
#include <vector>

namespace internetServices::social {

// Whom the dialog offers: a named friend list ("filters=app_users", "filters=app_non_users") or
// the given friends ("to=<id>,<id>").
struct RequestFilter {
    std::string filters;            // used when `to` is empty
    std::vector<std::string> to;    // recipients' social ids

    static RequestFilter appUsers() { return {"app_users", {}}; }
    static RequestFilter appNonUsers() { return {"app_non_users", {}}; }
    static RequestFilter friends(std::vector<std::string> ids) { return {"", std::move(ids)}; }
};

struct RequestDialog {
    std::string dialogHost;   // the social network's mobile dialog host, without a trailing "/"
    std::string storePage;    // the application's store page; the redirect is it followed by "/"
    std::string accessToken;
    std::string appId;
    std::string message;
    RequestFilter filter;
    std::string data;         // "energy", "invite" or "help"
};

// The dialog's address; none when a recipient's id is not all digits, the recipient list is
// empty with no named list, or the app id is not digits.
std::optional<std::string> requestDialogAddress(const RequestDialog& dialog);

} // namespace internetServices::social
