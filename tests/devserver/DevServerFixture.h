#pragma once
// Shared helpers for the dev server tests: a private temporary folder and auth tokens.

#include "platform/crypto/WebToken.h"

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace devserver::testing {

inline const std::string databaseKey = "Qw3Er5Ty7Ui9Op1As3Df5Gh7Jk9Lz2Xc4Vb6Nm8Q";
// The time the tests' tokens are issued at, and the clock the tests' services judge them by.
inline constexpr std::int64_t tokenTime = 1798000000;
inline std::int64_t testClock() { return tokenTime; }

// Removed with everything in it when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("chainpaw_devserver_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The game's auth token: `iat` in seconds, `v` "0", `d` with uid, provider and fid as texts.
inline std::string authToken(const std::string& uid, const std::string& fid = "0",
                             const std::string& key = databaseKey) {
    nlohmann::json payload = {{"iat", tokenTime},
                              {"v", "0"},
                              {"d", {{"uid", uid}, {"provider", fid == "0" ? "anonymous" : "facebook"}, {"fid", fid}}}};
    return platform::encodeHs256Token(payload, key);
}

} // namespace devserver::testing
