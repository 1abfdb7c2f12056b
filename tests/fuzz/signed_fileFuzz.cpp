// A signed data file as it may lie in the storage folder after a crash, a full disk or a hand
// edit: the token check gives a verdict for any bytes, and reading the file through the game's
// file utilities always ends in the stored object or the default, never a fault. The same bytes
// are also signed as a payload, so the JSON behind a valid signature is exercised too.
#include "records/Utilities.h"
#include "platform/crypto/WebToken.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

const std::string kFileKey = "Fz3Lm8Np2Qr7St1Uv6Wx0Yz4Ab9Cd5Ef2Gh7Ij3K";

struct Files {
    std::filesystem::path folder;
    platform::FileRoot root;
    platform::Log log;
    records::Utilities utilities;

    explicit Files(std::filesystem::path path)
        : folder(std::move(path)), root(folder, false), utilities(root, kFileKey, log) {
        log.setMinimumLevel(platform::LogLevel::Error);
    }
    ~Files() { std::filesystem::remove_all(folder); }
};

Files& files() {
    static Files instance(std::filesystem::temp_directory_path() /
                          ("chainpaw-fuzz-signed-" + std::to_string(::getpid())));
    return instance;
}

void readBack(const std::string& stored) {
    Files& f = files();
    const std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
    f.utilities.wrightByteArray(bytes, "configurators/user");
    const nlohmann::json fallback = {{"v", 1}, {"uid", 0}};
    const nlohmann::json read = f.utilities.readData(fallback, "configurators/user");
    if (!read.is_object()) __builtin_trap();
    // Rejected copies are kept aside under new names; start each input from an empty folder.
    std::filesystem::remove_all(f.folder / "configurators");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::verifyHs256Token(bytes, kFileKey);
    readBack(std::string(bytes));
    readBack(platform::encodeHs256TokenTexts(R"({"alg":"HS256","typ":"JWT"})", bytes, kFileKey));
    return 0;
}
