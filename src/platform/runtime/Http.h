#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Log;

struct HttpRequest {
    std::string method = "GET"; // "GET", "PUT", "POST" or "DELETE"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;             // sent with PUT, POST and DELETE
    double timeoutSeconds = 0;    // 0: no time limit
};

using HttpRequestId = uint64_t; // 0 is never issued

// An HTTP client driven from the main loop. Transfers run inside poll(), which
// the main loop calls once a frame; it never blocks unless asked to wait.
// Callbacks run only inside poll(), on the thread that calls it, and each
// request ends in exactly one of them:
// - onComplete(status, body) when the server answered, whatever the status
//   (a 404 or 500 is an answer; the caller decides what counts as failure);
// - onError(message) when no answer came (refused, unreachable, timed out,
//   unsupported method).
// Callbacks may start and cancel requests. Every log line goes through the
// Log's redaction, so auth tokens in URLs never reach it.
class Http {
public:
    using OnComplete = std::function<void(int status, const std::vector<uint8_t>& body)>;
    using OnError = std::function<void(const std::string& message)>;

    explicit Http(Log& log);
    ~Http(); // drops unfinished requests without calling back
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    HttpRequestId request(HttpRequest request, OnComplete onComplete, OnError onError = {});
    // Drops a request: none of its callbacks will run. False when unknown or done.
    bool cancel(HttpRequestId id);
    // Requests started and not yet called back.
    std::size_t activeCount() const;

    // Moves transfers on and calls back finished ones. With waitMillis > 0 it
    // first waits up to that long for network activity (for tools and tests
    // that have no frame loop).
    void poll(int waitMillis = 0);
    // Waits until each transfer in flight has finished, but for none longer than `limitMillis`
    // of real time in all (one that outlasts it is left to later polls), then calls back the
    // finished ones as poll() does. A run on virtual time polls so once a frame: an answer then
    // reaches the game at the frame after its request however long it took in real time.
    void pollUntilAnswered(int limitMillis);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The body as text.
inline std::string bodyText(const std::vector<uint8_t>& body) { return std::string(body.begin(), body.end()); }

} // namespace platform
