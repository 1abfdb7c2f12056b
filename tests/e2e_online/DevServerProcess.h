#pragma once
// The dev server as a child process on a free loopback port, with its own data and bucket
// folders. It can be stopped and started again over the same folders, as a restart of the
// backend. The child is always ended when the object goes.

#include <httplib.h>

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace e2e {

class DevServerProcess {
public:
    static std::string executable() { return CHAINPAW_BINARY_DIR "/tools/devserver/devserver"; }

    // `folder` holds data/, bucket/ and the settings file (only the database key is read).
    DevServerProcess(std::filesystem::path folder, const std::string& databaseKey) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_ / "bucket");
        const auto settings = folder_ / "devserver-settings.json";
        {
            std::ofstream out(settings);
            out << R"({"databaseKey":")" << databaseKey << R"("})";
        }
        ::chmod(settings.c_str(), 0600);
    }
    ~DevServerProcess() { stop(); }
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    void start() {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // Its request log would drown the test output.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::vector<std::string> args{executable(), "--port", "0", "--data", (folder_ / "data").string(),
                                            "--bucket", (folder_ / "bucket").string(), "--settings",
                                            (folder_ / "devserver-settings.json").string()};
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            ::close(out[0]);
            pid_ = -1;
            throw std::runtime_error("cannot start " + executable());
        }
        const std::string line = readLine(out[0], 3000);
        ::close(out[0]);
        if (line.rfind("listening on ", 0) != 0) throw std::runtime_error("dev server said: " + line);
        port_ = std::stoi(line.substr(13));
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    int port() const { return port_; }
    const std::filesystem::path& bucket() const { return folder_; }

    // Operator routes: seeding nodes and switching faults.
    std::string adminGet(const std::string& node) {
        auto res = client().Get("/admin/db/" + node + ".json");
        return res ? res->body : std::string("<no answer>");
    }
    bool adminPut(const std::string& node, const std::string& json) {
        auto res = client().Put("/admin/db/" + node + ".json", json, "application/json");
        return res && res->status == 200;
    }
    // An operator route other than the database's, e.g. "/admin/social/request".
    bool adminPost(const std::string& route, const std::string& json) {
        auto res = client().Post(route, json, "application/json");
        return res && res->status == 200;
    }
    bool fault(const std::string& json) {
        auto res = client().Post("/admin/fault", json, "application/json");
        return res && res->status == 200;
    }
    // The time the server judges token ages by, to match a game on virtual time.
    bool setClock(std::int64_t wallMillis) {
        auto res = client().Post("/admin/clock", "{\"nowSeconds\":" + std::to_string(wallMillis / 1000) + "}",
                                 "application/json");
        return res && res->status == 200;
    }
    bool clearFaults() {
        auto res = client().Post("/admin/clear", "", "application/json");
        return res && res->status == 200;
    }
    // A bucket object as the game fetches it, e.g. "configurators/balance".
    void putObject(const std::string& name, const std::string& content) {
        const auto path = folder_ / "bucket" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << content;
    }
    // A raw request to the database as any client could make it.
    httplib::Result raw(const std::string& method, const std::string& target, const std::string& body = "") {
        if (method == "PUT") return client().Put(target, body, "application/json");
        return client().Get(target);
    }

private:
    httplib::Client client() {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(2, 0);
        return c;
    }
    static std::string readLine(int fd, int ms) {
        std::string line;
        char c;
        while (line.empty() || line.back() != '\n') {
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, ms) <= 0 || ::read(fd, &c, 1) != 1) break;
            line += c;
        }
        return line;
    }

    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace e2e
