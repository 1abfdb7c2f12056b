#pragma once

// What the web view stand-in shows for an address: the request dialog (read back from the
// address requestDialogAddress made) or a plain page (the community page, the store page), and
// which friends the dialog offers.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace internetServices::social {

struct DialogPage {
    bool isRequestDialog = false;
    std::string graphHost;   // the address before "/v2.8/dialog/app_requests"
    std::string redirect;    // where the dialog leads when it is sent or cancelled
    std::string accessToken;
    std::string title;
    std::string message;
    std::string filters;     // "app_users" or "app_non_users" when no recipients are named
    std::vector<std::string> to;
    std::string data;
};

// The page at `address`: a request dialog when its path is the dialog's and its query decodes
// (a value that does not decode, or recipients that are not digits, make it a plain page).
DialogPage readDialogPage(const std::string& address);

struct DialogFriend {
    std::string id;
    std::string name;
    bool ticked = false;
};

// The friends the dialog offers, from the graph's friend list ({"data": [{"id", "name",
// "installed"}]}): named recipients ticked, or the friends who play ("app_users") or do not
// ("app_non_users"), unticked.
std::vector<DialogFriend> dialogFriends(const DialogPage& page, const nlohmann::json& friends);

} // namespace internetServices::social
