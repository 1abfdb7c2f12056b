// devserver --port P --data DIR --bucket DIR --settings FILE
// Serves the game's remote peers on 127.0.0.1 until SIGINT or SIGTERM. With --port 0 a free port
// is picked; the first line on stdout is always "listening on <port>".
#include "DevService.h"
#include "HttpServer.h"
#include "Settings.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <string>

namespace {

const char* usage = "usage: devserver --port P --data DIR --bucket DIR --settings FILE\n";

bool parseArguments(int argc, char** argv, std::map<std::string, std::string>& options) {
    for (int i = 1; i < argc; i += 2) {
        std::string name = argv[i];
        if (i + 1 >= argc || (name != "--port" && name != "--data" && name != "--bucket" && name != "--settings")) {
            return false;
        }
        options[name.substr(2)] = argv[i + 1];
    }
    return options.size() == 4;
}

std::optional<int> portNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        int port = std::stoi(text, &used);
        if (used == text.size() && port >= 0 && port <= 65535) return port;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    if (!parseArguments(argc, argv, options)) {
        std::cerr << usage;
        return 2;
    }
    auto port = portNumber(options["port"]);
    if (!port) {
        std::cerr << "devserver: --port must be a number from 0 to 65535\n" << usage;
        return 2;
    }

    // Signals are taken by sigwait below, not by whichever worker thread they would hit.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        devserver::DevService service({options["data"], options["bucket"]},
                                      devserver::readDatabaseKey(options["settings"]));
        devserver::HttpServer server(service, /*logRequests=*/true);
        int bound = server.start(*port);
        std::cout << "listening on " << bound << std::endl;

        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    } catch (const std::exception& failure) {
        std::cerr << "devserver: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
