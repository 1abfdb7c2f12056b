// Signed data files are standard web tokens: Debian's PyJWT verifies what the game writes under
// the local file key, and the game reads what PyJWT signs. The key reaches the script through the
// environment, never the command line.
#include "RecordsFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "support/RunCommand.h"

using nlohmann::json;
using records::testing::fileKey;
using records::testing::FilesFixture;

namespace {

using testsupport::python;

// Passes signed files between the game's writer and reader and a small Python script, one test for
// each direction. SetUp writes the script, tool runs it through this function, and ok reports
// whether the command succeeded.
std::string run(const std::string& command, bool& ok) { return testsupport::runCommand(command, ok); }

class SignedFileInterop : public ::testing::Test, protected FilesFixture {
protected:
    // Without the module the test is skipped before the script is written, and GTEST_SKIP here
    // also keeps the test body from running.
    void SetUp() override {
        bool ok = false;
        run(python() + " -c 'import jwt' 2>/dev/null", ok);
        if (!ok) GTEST_SKIP() << "python3 with the jwt module is not installed";
        script = folder.path() / "jwt_tool.py";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test runs the script.
        std::ofstream(script) << R"(import json, os, sys, warnings
import jwt
warnings.simplefilter("ignore")
key = os.environ["CHAINPAW_TEST_KEY"]
if sys.argv[1] == "verify":
    print(json.dumps(jwt.decode(open(sys.argv[2]).read(), key, algorithms=["HS256"])))
else:
    open(sys.argv[2], "w").write(jwt.encode(json.loads(sys.argv[3]), key, algorithm="HS256"))
)";
    }
    std::string tool(const std::string& arguments, bool& ok) {
        return run("CHAINPAW_TEST_KEY=" + fileKey + " " + python() + " " + script.string() + " " + arguments, ok);
    }
    std::filesystem::path script;
};

TEST_F(SignedFileInterop, StandardLibraryVerifiesTheGamesFile) {
    // The uid is 2^32 - 1 and the date needs more than 32 bits, so a narrowed integer would fail
    // the comparison; the name covers text beyond ASCII.
    const json record = {{"uid", 4294967295LL}, {"lastConnectDate", 1798765432109LL}, {"name", "Ёжик"}};
    ASSERT_TRUE(files.wrightData(record, "configurators/user"));
    bool ok = false;
    const std::string out = tool("verify " + (folder.path() / "configurators/user").string(), ok);
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(json::parse(out), record);
}

TEST_F(SignedFileInterop, GameReadsAFileSignedByTheStandardLibrary) {
    const json record = {{"coins", 12}, {"list", {1, 2}}};
    // The script opens its target with mode w, which creates the file but not its folder.
    ASSERT_TRUE(root.makeFolders("configurators"));
    bool ok = false;
    const std::string out =
        tool((folder.path() / "configurators/user").string().insert(0, "sign ") + " '" + record.dump() + "'", ok);
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(files.readData(json::object(), "configurators/user"), record);
    EXPECT_TRUE(files.lastRejectedCopy().empty());
}

} // namespace
