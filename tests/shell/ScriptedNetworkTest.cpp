// A scripted run races through virtual time; an answer from a loopback server must still reach
// the game while the script runs.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "ShellFixtures.h"
#include "platform/runtime/Http.h"
#include "platform/shell/Application.h"
#include "platform/shell/GameHooks.h"

using namespace platform;

namespace {

// Answers after a pause, on its own thread.
class SlowServer {
public:
    // Returns once the server reports that it is running, so a test can use url() straight away.
    SlowServer() {
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            res.set_content("late", "text/plain");
        });
        // The bind happens on the constructing thread, so port_ has its final value before the
        // listening thread starts, and url() needs no lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SlowServer() {
        // The stop must come first: it makes listen_after_bind() return, and without it the join
        // would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/slow"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class RequestingGame : public GameHooks {
public:
    explicit RequestingGame(std::string url) : url_(std::move(url)) {}
    uint64_t answeredInFrame = 0;
    std::string body;

    void onStart(Application& app) override {
        HttpRequest request;
        request.url = url_;
        // The callback keeps this game and the application by reference, so both must live until
        // it has run or can no longer run.
        app.http().request(request, [this, &app](int, const std::vector<uint8_t>& bytes) {
            // The added one keeps zero free to mean that no answer came, even if the answer
            // arrives while the frame count is still 0.
            answeredInFrame = app.frameCount() + 1;
            body = bodyText(bytes);
        });
    }

private:
    std::string url_;
};

TEST(ScriptedNetwork, AnAnswerArrivesWhileTheScriptWaits) {
    ScratchFolder scratch;
    SlowServer server;
    LaunchOptions options;
    options.headless = true;
    options.size = {90, 160};
    options.storageFolder = scratch.file("storage");
    options.scriptFile = scratch.write("script.txt", "wait 2\n");
    // Declared before the application, so the game is destroyed after it.
    RequestingGame game(server.url());
    Application app(options);
    app.run(game);
    EXPECT_EQ(game.body, "late");
    EXPECT_GT(game.answeredInFrame, 0u);
    // The stored value is the frame count plus one, so the answer must come at frame count 118 or
    // earlier.
    EXPECT_LT(game.answeredInFrame, 120u);
}

} // namespace
