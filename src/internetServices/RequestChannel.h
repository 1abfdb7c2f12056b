#pragma once

// The request function as the player record uses it, so the record can be driven in tests
// without a network. Server implements it over the HTTP client.

#include <functional>
#include <string>

namespace internetServices {

class RequestChannel {
public:
    // `answer` is the body of a successful answer (status 200 to 299).
    using OnComplete = std::function<void(const std::string& answer)>;
    // No answer, or an error status.
    using OnError = std::function<void()>;

    virtual ~RequestChannel() = default;

    // "PUT" sends `data` as the body; "POST" sends it as JSON; anything else is a GET without a
    // body. `saveServerDate` first stamps the record's last-connect date; `saveLocal` then writes
    // the record to its file; both happen before the request leaves.
    virtual void sendRequest(const std::string& url, const std::string& method, const std::string& data,
                             bool saveLocal, bool saveServerDate, OnComplete onComplete = {},
                             OnError onError = {}) = 0;

    // The connectivity monitor's last answer (false while the version gate blocks).
    virtual bool isOnline() const = 0;
};

} // namespace internetServices
