// The executable itself: command line, the "listening on <port>" line, and a clean stop.
#include "DevServerFixture.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using devserver::testing::databaseKey;
using devserver::testing::TemporaryFolder;

namespace {

const std::string executable = CHAINPAW_BINARY_DIR "/tools/devserver/devserver";

// A pid of -1 means there is no process to signal or wait for, and an end of -1 means no pipe was
// opened.
struct Child {
    pid_t pid = -1;
    int out = -1; // read end of its stdout
    int err = -1; // read end of its stderr
};

// Ends a child that a failed assertion left running, so no server outlives its test.
struct ChildGuard {
    // A reference, so that the -1 written by exitCode reaches the guard and a reaped pid is not
    // signalled again.
    pid_t& pid;
    ~ChildGuard() {
        // With WNOHANG, waitpid returns 0 only while the child still runs; a child that has
        // already ended is reaped by this same call and needs no kill. The test for a positive pid
        // matters because kill with -1 would signal every process the user may signal.
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

Child spawn(const std::vector<std::string>& arguments) {
    int outPipe[2], errPipe[2];
    // The default Child has pid -1, which the callers' ASSERT_GT turns into a test failure.
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the write ends as its stdout and stderr, and closes its copies of the read
    // ends, which belong to the test.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<char*> argv{const_cast<char*>(executable.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, executable.c_str(), &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends: while one stays open, readAll would never see end of
    // file, even after the child has exited.
    close(outPipe[1]);
    close(errPipe[1]);
    child.out = outPipe[0];
    child.err = errPipe[0];
    return child;
}

// Reads until a newline or end of file, waiting at most `ms` in all.
std::string readLine(int fd, int ms) {
    std::string line;
    char c;
    while (line.empty() || line.back() != '\n') {
        pollfd wait{fd, POLLIN, 0};
        // Reading one byte at a time leaves all that follows the newline in the pipe for readAll.
        // A timeout, an error or end of file returns what has come so far, without a newline.
        if (poll(&wait, 1, ms) <= 0 || read(fd, &c, 1) != 1) break;
        line += c;
    }
    return line;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Returns -1 for a child ended by a signal, so a server that merely died of SIGTERM is told apart
// from one that stopped by itself with 0.
int exitCode(pid_t& pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1; // reaped: nothing left for the guard
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DevServerProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(executable)) GTEST_SKIP() << executable << " is not built";
        // The stream is a temporary, closed at the end of the statement, so the settings are on
        // disk before any child starts.
        std::ofstream(folder.path() / "settings.json")
            << R"({"databaseUrl":"http://127.0.0.1:1/db","databaseKey":")" << databaseKey << R"(","localFileKey":"Lk3Jh5Gf7Ds9Ap1Qw2Er4Ty6Ui8Op0Zx3Cv5Bn7M"})";
    }
    // Port 0 lets the system pick a free port, so the real number has to be read from the line the
    // server prints.
    std::vector<std::string> arguments(const std::string& settings) {
        return {"--port", "0", "--data", (folder.path() / "data").string(), "--bucket", (folder.path() / "bucket").string(),
                "--settings", (folder.path() / settings).string()};
    }
    TemporaryFolder folder;
};

TEST_F(DevServerProcess, PrintsItsPortServesAndStopsOnTerm) {
    Child child = spawn(arguments("settings.json"));
    ChildGuard guard{child.pid};
    ASSERT_GT(child.pid, 0);
    std::string line = readLine(child.out, 2000);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The prefix is 13 characters long, hence the substr below.
    ASSERT_EQ(line.rfind("listening on ", 0), 0u) << line;
    int port = std::stoi(line.substr(13));

    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(1, 0);
    auto probe = client.Get("/probe");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);

    kill(child.pid, SIGTERM);
    EXPECT_EQ(exitCode(child.pid), 0);
    // What the child wrote stays in the pipes after its exit. Neither stream may contain the
    // database key.
    std::string output = readAll(child.out) + readAll(child.err);
    EXPECT_EQ(output.find(databaseKey), std::string::npos);
    close(child.out);
    close(child.err);
}

// Exit code 2 stands for a bad command line, such as port 80000, which is above 65535; code 1
// stands for settings that cannot be read or lack a key.
TEST_F(DevServerProcess, RefusesBadCommandLinesAndSettingsClearly) {
    std::ofstream(folder.path() / "nokey.json") << R"({"databaseUrl":"x"})";
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string message;
    } cases[] = {
        {{}, 2, "usage: devserver"},
        {{"--port", "80000", "--data", "d", "--bucket", "b", "--settings", "s"}, 2, "--port must be"},
        {arguments("nokey.json"), 1, "\"databaseKey\" is missing"},
        {arguments("absent.json"), 1, "cannot open the settings file"},
    };
    for (const auto& c : cases) {
        Child child = spawn(c.arguments);
        ChildGuard guard{child.pid};
        ASSERT_GT(child.pid, 0);
        std::string output = readAll(child.err);
        EXPECT_EQ(exitCode(child.pid), c.code) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        close(child.out);
        close(child.err);
    }
}

} // namespace
