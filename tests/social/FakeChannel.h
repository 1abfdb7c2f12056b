#pragma once

// A request channel that keeps every request until the test answers it, by address.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "internetServices/RequestChannel.h"

namespace social_test {

struct SentRequest {
    std::string url;
    std::string method;
    std::string body;
    internetServices::RequestChannel::OnComplete onComplete;
    internetServices::RequestChannel::OnError onError;
};

class FakeChannel : public internetServices::RequestChannel {
public:
    bool online = true;
    std::deque<SentRequest> sent;
    // Every request ever sent, answered or not, as "METHOD url".
    std::vector<std::string> log;

    void sendRequest(const std::string& url, const std::string& method, const std::string& data,
                     OnComplete onComplete, OnError onError) override {
        log.push_back(method + " " + url);
        sent.push_back({url, method, data, std::move(onComplete), std::move(onError)});
    }
    bool isOnline() const override { return online; }

    bool has(const std::string& url) const {
        for (const auto& request : sent)
            if (request.url == url) return true;
        return false;
    }
    // Takes the oldest waiting request for `url` out of the queue.
    SentRequest take(const std::string& url) {
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            if (it->url != url) continue;
            SentRequest request = std::move(*it);
            sent.erase(it);
            return request;
        }
        throw std::logic_error("no request waits for " + url);
    }
    void answer(const std::string& url, const std::string& body) {
        SentRequest request = take(url);
        if (request.onComplete) request.onComplete(body);
    }
    void fail(const std::string& url) {
        SentRequest request = take(url);
        if (request.onError) request.onError();
    }
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& line : log) n += line == entry;
        return n;
    }
};

} // namespace social_test
