// Request round trips over loopback against an in-process dev server: a GET and a PUT of a small
// node with a fresh auth token, as the game sends them, on one kept-alive connection.
//
// Figures on the development machine (RelWithDebInfo, 2026-12): GET about 0.23 ms, PUT about
// 1 ms, the PUT's extra being the atomic write with its two flushes to disk.
#include "DevService.h"
#include "HttpServer.h"
#include "platform/crypto/WebToken.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <unistd.h>

namespace {

const std::string key = "Bn4Vc7Hd2Lf5Gs0Ja3Ue6Io8PZr8Kq3Wm1Xp6Ty9";

// Minted for each request at the server's own time, as the game does: the server refuses a token
// issued long ago or in its future.
std::string token(const devserver::DevService& service) {
    return platform::encodeHs256Token(
        {{"iat", service.nowSeconds()}, {"v", "0"}, {"d", {{"uid", "7"}, {"provider", "anonymous"}, {"fid", "0"}}}}, key);
}

struct Server {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("chainpaw_devserver_bench_" + std::to_string(::getpid()));
    devserver::DevService service{devserver::ServiceFolders{folder / "data", folder / "bucket"}, key};
    devserver::HttpServer http{service};
    int port = http.start(0);

    ~Server() {
        http.stop();
        std::filesystem::remove_all(folder);
    }
};

void BM_GetSmallNode(benchmark::State& state) {
    Server server;
    server.service.database().put({"user_lvlInfo", "7"}, {{"maxLvl", 12}, {"lvl_11", {{"score", 5400}, {"stars", 3}}}});
    httplib::Client client("127.0.0.1", server.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        auto answer = client.Get(("/db/user_lvlInfo/7.json?auth=" + token(server.service)).c_str());
        if (!answer || answer->status != 200) state.SkipWithError("GET failed");
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_GetSmallNode)->Unit(benchmark::kMicrosecond);

// Includes the atomic file write (and its flushes to disk) that every accepted PUT costs.
void BM_PutSmallNode(benchmark::State& state) {
    Server server;
    httplib::Client client("127.0.0.1", server.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::int64_t coins = 1000;
    for (auto _ : state) {
        std::string body = R"({"premCoins":10,"keys":5,"gameCoins":)" + std::to_string(++coins) + "}";
        auto answer = client.Put(("/db/user_payInfo/7/resources.json?auth=" + token(server.service)).c_str(), body, "application/json");
        if (!answer || answer->status != 200) state.SkipWithError("PUT failed");
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_PutSmallNode)->Unit(benchmark::kMicrosecond);

} // namespace
