#pragma once

#include "support/TempFolder.h"
// Shared pieces of the record tests: a temporary storage folder with a Utilities over it, and a
// request channel that records what the game sends and lets the test answer it.

#include "records/Utilities.h"
#include "internetServices/RequestChannel.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace records::testing {

inline const std::string fileKey = "Fk3Lm8Np2Qr7St1Uv6Wx0Yz4Ab9Cd5Ef2Gh7Ij3K";
inline const std::string databaseKey = "Db9Zx8Cv7Bn6Mq5Wr4Ty3Ui2Op1As0Df9Gh8Jk7L";

using TempFolder = ::TempFolder;

// A storage folder, a log that keeps its lines, and the file utilities over them.
struct FilesFixture {
    TempFolder folder;
    platform::FileRoot root{folder.path(), false};
    platform::Log log;
    std::vector<std::string> lines;
    records::Utilities files{root, fileKey, log};

    FilesFixture() {
        log.setSink([this](platform::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    std::string text(const std::string& name) const { return *root.readText(name); }
};

// One request as the game made it.
struct SentRequest {
    std::string url;
    std::string method;
    std::string data;
    internetServices::RequestChannel::OnComplete onComplete;
    internetServices::RequestChannel::OnError onError;

    // The node path between the database base and ".json".
    std::string path() const {
        const auto host = url.find("//");
        auto start = url.find('/', host == std::string::npos ? 0 : host + 2);
        const auto end = url.find(".json");
        if (start == std::string::npos || end == std::string::npos || end < start) return url;
        if (url.compare(start, 4, "/db/") == 0) start += 3;
        return url.substr(start + 1, end - start - 1);
    }
};

class FakeRequests : public internetServices::RequestChannel, public records::TextRequests {
public:
    bool online = true;
    std::deque<SentRequest> sent; // in the order sent; answered ones stay
    // Called as each request is handed over, before it is kept in `sent`.
    std::function<void(const SentRequest&)> beforeSend;

    void sendRequest(const std::string& url, const std::string& method, const std::string& data,
                     OnComplete onComplete, OnError onError) override {
        SentRequest request{url, method, data, std::move(onComplete), std::move(onError)};
        if (beforeSend) beforeSend(request);
        sent.push_back(std::move(request));
    }
    bool isOnline() const override { return online; }
    void getText(const std::string& url, std::function<void(const std::string&)> onAnswer,
                 std::function<void()> onError = {}) override {
        sendRequest(url, "GET", "", std::move(onAnswer), std::move(onError));
    }

    // Answers request `index` (a copy of its callback runs, so it may send more).
    void answer(std::size_t index, const std::string& text) {
        auto callback = sent.at(index).onComplete;
        if (callback) callback(text);
    }
    void fail(std::size_t index) {
        auto callback = sent.at(index).onError;
        if (callback) callback();
    }
    // The index of the last request whose path is `path` and method `method`, or -1.
    int find(const std::string& path, const std::string& method = "GET") const {
        for (int i = static_cast<int>(sent.size()) - 1; i >= 0; --i) {
            if (sent[static_cast<std::size_t>(i)].path() == path && sent[static_cast<std::size_t>(i)].method == method)
                return i;
        }
        return -1;
    }
    std::vector<std::string> paths(const std::string& method) const {
        std::vector<std::string> found;
        for (const auto& request : sent) {
            if (request.method == method) found.push_back(request.path());
        }
        return found;
    }
};

} // namespace records::testing
