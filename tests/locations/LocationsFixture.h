#pragma once

#include "support/TempFolder.h"

// A location world on disk for the loader's tests: a temporary private folder and package
// folder, signed files over the private one, a location asset set, the locations table and a
// player record, and a request channel that keeps what the loader asks for until the test
// answers it.

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "records/Utilities.h"
#include "records/Configurator.h"
#include "internetServices/RequestChannel.h"
#include "internetServices/location/CachePaths.h"
#include "internetServices/location/Location.h"
#include "platform/archive/ZipWriter.h"
#include "platform/assets/AssetStore.h"
#include "platform/runtime/BackgroundWork.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

namespace locations_test {

inline const std::string kFileKey = "Lc4Tn8Qp2Wr7Xs1Zv6Bm0Hk3Jd9Fg5Ya2Ue7Io3P";

using TempFolder = ::TempFolder;

struct Request {
    std::string url;
    std::string body;
    internetServices::RequestChannel::OnComplete onComplete;
    internetServices::RequestChannel::OnError onError;
};

class FakeRequests : public internetServices::RequestChannel {
public:
    bool online = false;
    std::deque<Request> sent;

    void sendRequest(const std::string& url, const std::string& method, const std::string& body,
                     OnComplete onComplete, OnError onError) override {
        // The map only reads; only the friends' request posts.
        if (method != "GET" && method != "POST") throw std::logic_error("unexpected request");
        sent.push_back({url, body, std::move(onComplete), std::move(onError)});
    }
    bool isOnline() const override { return online; }

    // Answers the oldest request.
    void answer(const std::string& body) {
        Request request = std::move(sent.front());
        sent.pop_front();
        if (request.onComplete) request.onComplete(body);
    }
    void failOldest() {
        Request request = std::move(sent.front());
        sent.pop_front();
        if (request.onError) request.onError();
    }
};

// A tiny atlas: a 2 x 2 PNG with one region of each given name.
std::string tinyPng();
std::string atlasXml(const std::string& imagePath, const std::vector<std::string>& regions);
std::string particleConfig();

// A bundle with two tile atlases, two level files, the story texts, one particle effect with its
// atlas, the decoration bundle and two header files; folder entries as a packer writes them.
std::string sampleBundle(int firstLevel = 1);

nlohmann::json locationEntry(int version, const std::string& name, int headersVersion = 0);

struct LocationsWorld {
    TempFolder privateFolder;
    TempFolder packageFolder;
    platform::FileRoot storage{privateFolder.path(), false};
    platform::FileRoot package{packageFolder.path(), true};
    platform::Log log;
    std::vector<std::string> logLines;
    records::Utilities files{storage, kFileKey, log};
    platform::AssetStore assets{log};
    // After the files its jobs write through, so it stops first.
    platform::BackgroundWork unpacks;
    records::Configurator table{"locations", nlohmann::json{{"v", 2}, {"data", {locationEntry(1, "SUBURB")}}}};
    nlohmann::json userData = {{"lvlInfo", {{"maxLvl", 1}}}};
    FakeRequests requests;
    int builds = 0;
    int takeAways = 0;
    std::unique_ptr<internetServices::Location> location;

    LocationsWorld() {
        log.setSink([this](platform::LogLevel, const std::string& line) { logLines.push_back(line); });
        location = std::make_unique<internetServices::Location>(
            internetServices::LocationWorld{storage, package, files, assets, log, table, userData, "http://bucket",
                                            unpacks},
            internetServices::LocationHooks{[this](std::function<void()> after) {
                                                ++takeAways;
                                                after();
                                            },
                                            [this] { ++builds; }});
        location->setRequests(&requests);
    }

    void setTable(nlohmann::json data) { ASSERT_TRUE(table.replace({{"v", 3}, {"data", std::move(data)}})); }
    void shipPackagedBundle(const std::string& bytes) {
        platform::FileRoot writable{packageFolder.path(), false};
        ASSERT_TRUE(writable.write(internetServices::kPackagedBundle, bytes));
    }
    // Waits for the unpacking worker's jobs and runs their completions, as a frame on virtual time
    // does.
    void finishUnpacking() { unpacks.finishAll(); }
    // Runs the unpacking and the location asset set's queue to their end, as frames would.
    void finishLoading() {
        do {
            unpacks.finishAll();
            assets.finishLoading();
        } while (unpacks.pending() > 0);
    }
    bool loggedContaining(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace locations_test
