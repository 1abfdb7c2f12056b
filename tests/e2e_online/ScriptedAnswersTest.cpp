// A scripted run of the game against the dev server gives the same frames however long the
// server takes to answer in real time: the shop scene's start (the online start-up, the story
// skipped, the map with its crossing car, the shop from the gold counter) shot twice, once with
// prompt answers and once with every answer held back, draws the same pictures.
#include "DevServerProcess.h"
#include "RecordsFixtures.h"
#include "e2e/RunProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using nlohmann::json;
using records::testing::databaseKey;
using records::testing::fileKey;
using records::testing::TempFolder;

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kStart = 1800000000000; // the shots' fixed start time

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run of the scene in a world of its own; `fault` (a dev server fault switch, or empty)
// holds the server's answers back.
class ShopStartRun {
public:
    explicit ShopStartRun(const std::string& fault) {
        fs::create_directories(world_.path() / "server" / "data" / "store");
        fs::copy_file(CHAINPAW_SOURCE_DIR "/assets/store/catalogue.json",
                      world_.path() / "server" / "data" / "store" / "catalogue.json");
        devserver_.start();
        devserver_.putObject("configurators/shop", readBytes(CHAINPAW_SOURCE_DIR "/assets/store/shop.json"));
        EXPECT_TRUE(devserver_.setClock(kStart));
        if (!fault.empty()) {
            EXPECT_TRUE(devserver_.fault(fault));
        }
        const std::string base = "http://127.0.0.1:" + std::to_string(devserver_.port());
        std::ofstream(settings_) << json{{"localFileKey", fileKey}, {"databaseKey", databaseKey},
                                         {"databaseUrl", base + "/db"}, {"bucketUrl", base + "/bucket"},
                                         {"webUrl", base + "/web"}, {"probeUrl", base + "/probe"},
                                         {"storePage", base + "/web/store"}}
                                        .dump();
    }

    // Runs the scene's start and returns its shots' bytes: the map, then the shop over it.
    std::vector<std::string> shots() {
        const std::string script = readBytes(CHAINPAW_SOURCE_DIR "/scripts/shots.d/to-map.steps") +
                                   "wait 4\nshot map.png\ntap 180 56\nwait 2\nexpect-screen shop\nshot shop.png\n";
        const fs::path file = world_.path() / "run.script";
        std::ofstream(file) << script;
        const ProgramResult run =
            runProgram(CHAINPAW_EXE,
                       {"--headless", "--seed", "4", "--now", std::to_string(kStart), "--storage",
                        (world_.path() / "storage").string(), "--settings", settings_.string(), "--script", file.string()},
                       world_.path(), {{"LANG", "en_EN.UTF-8"}});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return {readBytes(world_.path() / "map.png"), readBytes(world_.path() / "shop.png")};
    }

private:
    TempFolder world_;
    e2e::DevServerProcess devserver_{world_.path() / "server", databaseKey};
    fs::path settings_ = world_.path() / "settings.json";
};

} // namespace

TEST(ScriptedAnswers, TheShopScenesStartDrawsTheSameWhetherTheServerAnswersAtOnceOrLate) {
    for (const fs::path& needed : {fs::path(e2e::DevServerProcess::executable()), fs::path(CHAINPAW_EXE)})
        if (!fs::exists(needed)) GTEST_SKIP() << needed << " is not built";
    const std::vector<std::string> prompt = ShopStartRun("").shots();
    const std::vector<std::string> late = ShopStartRun(R"({"prefix":"/","kind":"slow","delayMs":120})").shots();
    ASSERT_EQ(prompt.size(), late.size());
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        ASSERT_FALSE(prompt[i].empty()) << "shot " << i << " was not written";
        EXPECT_TRUE(prompt[i] == late[i]) << "shot " << i << " differs when the answers come 120 ms late";
    }
}
