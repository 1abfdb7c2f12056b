// The player record's signed file, written and read as the game does after nearly every change,
// and one request round trip through the request function to the dev server.
#include "DevServerProcess.h"

#include "records/Utilities.h"
#include "internetServices/RecordRules.h"
#include "internetServices/Server.h"
#include "internetServices/UserData.h"
#include "records/GameConfigurators.h"
#include "platform/native/DesktopPushService.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/TimerQueue.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::string kFileKey = "Bk1Cn2Dp3Eq4Fr5Gs6Ht7Ju8Kv9Lw0Mx1Ny2Oz3P";
// The dev server and the client settings must both get this key; the local record files use
// kFileKey instead.
const std::string kDatabaseKey = "Bd9Ce8Df7Eg6Fh5Gi4Hj3Ik2Jl1Km0Ln9Mo8Np7Q";

// mkdtemp replaces the six X characters in place, so the pattern itself becomes the path of a new,
// unique folder. Without a folder nothing can be measured, hence the abort.
std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chainpaw-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// A player well into the game: 150 levels with results and some quota times.
nlohmann::json seasonedRecord() {
    nlohmann::json record = internetServices::defaultUserData();
    // The same id appears in the request path of BM_RequestRoundTrip; keep the two in step.
    record["uid"] = 3141592653LL;
    record["lvlInfo"]["maxLvl"] = 150;
    for (int n = 1; n <= 150; ++n) {
        // The remainders vary the entries: level 7 gets score 1259, 3 stars and 2 replays, level 8
        // gets 1296, 0 and 3.
        record["lvlInfo"][internetServices::levelKey(n)] = {{"score", 1000 + n * 37}, {"stars", n % 4}, {"replaysToWin", n % 5}};
    }
    for (int i = 0; i < 20; ++i) record["adsCoins"].push_back(1798000000000LL + i * 60000);
    return record;
}

void BM_WriteRecord(benchmark::State& state) {
    const auto folder = freshFolder();
    platform::FileRoot root(folder, false);
    platform::Log log;
    records::Utilities files(root, kFileKey, log);
    const nlohmann::json record = seasonedRecord();
    // The record is built before the loop and each pass writes the same path, so only the write is
    // timed.
    for (auto _ : state) benchmark::DoNotOptimize(files.wrightData(record, "configurators/user"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteRecord)->Unit(benchmark::kMicrosecond);

void BM_ReadRecord(benchmark::State& state) {
    const auto folder = freshFolder();
    platform::FileRoot root(folder, false);
    platform::Log log;
    records::Utilities files(root, kFileKey, log);
    // The file has to exist before the loop, and the same Utilities object writes and reads it, so
    // the key matches.
    files.wrightData(seasonedRecord(), "configurators/user");
    const nlohmann::json defaults = internetServices::defaultUserData();
    for (auto _ : state) benchmark::DoNotOptimize(files.readData(defaults, "configurators/user"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMicrosecond);

// One PUT of the level section with a fresh token, from sendRequest to its completion.
void BM_RequestRoundTrip(benchmark::State& state) {
    const auto folder = freshFolder();
    e2e::DevServerProcess devserver(folder / "server", kDatabaseKey);
    // The server is started before its port is asked for, because the port goes into the database
    // URL below.
    devserver.start();
    platform::Log log;
    log.setMinimumLevel(platform::LogLevel::Error);
    platform::Clock clock = platform::Clock::real();
    platform::TimerQueue timers(clock);
    platform::Http http(log);
    platform::Settings settings;
    settings.databaseUrl = "http://127.0.0.1:" + std::to_string(devserver.port()) + "/db";
    settings.databaseKey = kDatabaseKey;
    platform::FileRoot root(folder / "storage", false);
    records::Utilities files(root, kFileKey, log);
    platform::Random random(1);
    internetServices::UserData user(files, clock, settings, random, log);
    records::GameConfigurators tables(settings.bucketUrl);
    platform::DesktopPushService push;
    internetServices::Server server({http, timers, log, settings, push}, files, user, tables, {});
    user.userData = seasonedRecord();
    // Serialised once outside the loop, so the figure leaves out the cost of dumping the JSON.
    const std::string body = user.userData["lvlInfo"].dump();
    for (auto _ : state) {
        bool done = false;
        // Either callback ends the wait, so a failed request also counts as a finished round trip.
        // Both capture the local flag by reference, which stays valid because the iteration does
        // not end until one of them has run.
        server.sendRequest(user.nodeUrl("user_lvlInfo/3141592653"), "PUT", body,
                           [&](const std::string&) { done = true; }, [&] { done = true; });
        while (!done) http.poll(1);
    }
    // The server goes first, as its own folder lies inside the one being removed.
    devserver.stop();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace
