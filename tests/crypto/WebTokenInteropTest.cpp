// Tokens must interoperate with a standard JWT library: Debian's PyJWT verifies what we sign and
// signs what we verify.
#include "platform/crypto/WebToken.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"

using nlohmann::json;

namespace {

// Made of letters and digits only, so runScript can put it on the command line without quotes.
const std::string key = "Zr8Kq3Wm1Xp6Ty9Bn4Vc7Hd2Lf5Gs0Ja3Ue6Io8P";

using testsupport::python;

std::string run(const std::string& command, bool& ok) { return testsupport::runCommand(command, ok); }

// Writes a small Python script for each test and runs it to verify or sign a token with the same
// key.
class WebTokenInterop : public ::testing::Test {
protected:
    // The import is tried first. When it fails the test is skipped and script stays empty, which
    // tells TearDown that there is nothing to remove.
    void SetUp() override {
        bool ok = false;
        run(python() + " -c 'import jwt' 2>/dev/null", ok);
        if (!ok) GTEST_SKIP() << "python3 with the jwt module is not installed";
        // The process id keeps test processes that run at the same time from sharing one script.
        script = std::filesystem::temp_directory_path() / ("chainpaw_jwt_" + std::to_string(::getpid()) + ".py");
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before Python reads it.
        std::ofstream(script) << R"(import json, sys, warnings
import jwt
warnings.simplefilter("ignore")
mode, key = sys.argv[1], sys.argv[2]
if mode == "verify":
    print(json.dumps(jwt.decode(sys.argv[3], key, algorithms=["HS256"])))
else:
    print(jwt.encode(json.loads(sys.argv[3]), key, algorithm="HS256"))
)";
    }
    void TearDown() override {
        if (!script.empty()) std::filesystem::remove(script);
    }

    // The argument goes between single quotes for the shell, so it must not contain one itself;
    // JSON's double quotes pass through unchanged.
    std::string runScript(const std::string& mode, const std::string& argument, bool& ok) {
        return run(python() + " " + script.string() + " " + mode + " " + key + " '" + argument + "'", ok);
    }

    std::filesystem::path script;
};

TEST_F(WebTokenInterop, PyJwtVerifiesATokenWeSigned) {
    // The issue time lies a minute back, so that it is not in the future when Python checks the
    // token.
    json payload = {{"iat", static_cast<std::int64_t>(std::time(nullptr)) - 60},
                    {"v", "0"},
                    {"d", {{"uid", "3141592653"}, {"provider", "facebook"}, {"fid", "10203040506070"}}},
                    {"lastConnectDate", std::int64_t{1798000000123}}};
    bool ok = false;
    std::string out = runScript("verify", platform::encodeHs256Token(payload, key), ok);
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(json::parse(out), payload);
}

TEST_F(WebTokenInterop, WeVerifyATokenPyJwtSigned) {
    // The coins value is 2^53 + 1, which a double cannot hold, so it shows that neither side goes
    // through floating point.
    json payload = {{"uid", "42"}, {"coins", 9007199254740993}, {"name", "Łukasz ✓"}};
    bool ok = false;
    // Python's print ends the output with a newline, which must be stripped below because it is
    // not part of the token.
    std::string token = runScript("sign", payload.dump(), ok);
    ASSERT_TRUE(ok) << token;
    while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.pop_back();

    auto verified = platform::verifyHs256Token(token, key);
    ASSERT_TRUE(verified) << verified.reason;
    EXPECT_EQ(*verified.payload, payload);
    EXPECT_FALSE(platform::verifyHs256Token(token, "not-the-key"));
}

} // namespace
