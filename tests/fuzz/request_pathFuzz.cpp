// A request to the dev server from any local client: the target parser and the node-path rules
// give a verdict for any bytes, and every route answers with a status, never a fault.
#include "DevService.h"
#include "NodePath.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

struct Service {
    std::filesystem::path folder;
    devserver::DevService service;

    explicit Service(std::filesystem::path path)
        : folder(prepare(std::move(path))), service({folder / "data", folder / "bucket"}, databaseKey()) {}
    ~Service() { std::filesystem::remove_all(folder); }

    static std::string databaseKey() { return "Db9Zx8Cv7Bn6Mq5Wr4Ty3Ui2Op1As0Df9Gh8Jk7L"; }
    static std::filesystem::path prepare(std::filesystem::path path) {
        std::filesystem::create_directories(path / "data");
        std::filesystem::create_directories(path / "bucket" / "configurators");
        return path;
    }
};

Service& service() {
    static Service instance(std::filesystem::temp_directory_path() /
                            ("chainpaw-fuzz-devserver-" + std::to_string(::getpid())));
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first line is the target; what follows is the body.
    const std::size_t newline = text.find('\n');
    const std::string target(text.substr(0, newline));
    const std::string body(newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1));
    devserver::percentDecode(target, true);
    if (auto parsed = devserver::parseTarget(target)) devserver::parseNodePath(parsed->path);
    for (const char* method : {"GET", "PUT", "POST", "DELETE"}) {
        const devserver::HttpAnswer answer = service().service.handle({method, target, body});
        if (answer.status < 100 || answer.status > 599) __builtin_trap();
    }
    return 0;
}
