#pragma once

// The request function as the online features use it, so they can be driven in tests without a
// network. Server implements it over the HTTP client. The channel only carries requests: the
// player record stamps and saves itself (UserData) before it hands a request over.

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

    // "PUT" sends `data` as the body; "POST" sends it as JSON; "DELETE" sends no body; anything
    // else is a GET without a body.
    virtual void sendRequest(const std::string& url, const std::string& method, const std::string& data,
                             OnComplete onComplete = {}, OnError onError = {}) = 0;
    // A request whose answer is wanted but that nobody waits on (a long upload's parts): it may
    // leave after every request sent with sendRequest. A channel without such an order sends it
    // as any other.
    virtual void sendInBackground(const std::string& url, const std::string& method, const std::string& data,
                                  OnComplete onComplete, OnError onError) {
        sendRequest(url, method, data, std::move(onComplete), std::move(onError));
    }

    // The connectivity monitor's last answer (false while the version gate blocks).
    virtual bool isOnline() const = 0;
};

} // namespace internetServices
