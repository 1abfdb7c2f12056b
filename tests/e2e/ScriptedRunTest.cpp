// The chainpaw program driven by scripts, as a child process: exit statuses, messages and
// screenshots, the way end-to-end scenarios and CI use it.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stb_image.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"

using ::testing::HasSubstr;

namespace {

class ScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(::testing::TempDir()) / ("e2e-" + std::string(info->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void writeScript(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name) << text;
    }

    // Runs the program headless in the test's folder, with its storage inside it.
    ProgramResult chainpaw(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--headless", "--storage", (folder_ / "storage").string()});
        return runProgram(CHAINPAW_EXE, arguments, folder_);
    }
    ProgramResult runScript(const std::string& text, std::vector<std::string> more = {}) {
        writeScript("script.txt", text);
        more.insert(more.begin(), {"--script", "script.txt"});
        return chainpaw(more);
    }

    std::filesystem::path folder_;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    unsigned pixel(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
};

Picture load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return picture;
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return picture;
}

TEST_F(ScriptedRun, AShotAfterHalfASecondShowsTheSpinnerOverTheBlueBackground) {
    const auto result = runScript("# the logo and the loading spinner\nwait 0.5\nshot out.png\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Picture shot = load(folder_ / "out.png"); // relative to the working folder
    ASSERT_EQ(shot.width, 540) << "no picture written";
    ASSERT_EQ(shot.height, 960);
    // Between the spinner's caption and the credit lines there is only the background.
    for (int y = 600; y <= 880; y += 4)
        for (int x = 0; x < 540; x += 4) ASSERT_EQ(shot.pixel(x, y), 0x0082DDu) << x << "," << y;
    // The spinner stands on the centre.
    bool spinnerShown = false;
    for (int y = 480 - 40; y <= 480 + 40 && !spinnerShown; y += 2)
        for (int x = 270 - 40; x <= 270 + 40 && !spinnerShown; x += 2) spinnerShown = shot.pixel(x, y) != 0x0082DDu;
    EXPECT_TRUE(spinnerShown);
}

TEST_F(ScriptedRun, TheSizeOptionSetsTheFrameSize) {
    const auto result = runScript("shot small.png\n", {"--size", "300x400"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Picture shot = load(folder_ / "small.png");
    EXPECT_EQ(shot.width, 300);
    EXPECT_EQ(shot.height, 400);
    EXPECT_EQ(shot.pixel(150, 300), 0x0082DDu);
}

TEST_F(ScriptedRun, VirtualTimeGivesTheSameFrameEveryRunAndAnimatesBetweenWaits) {
    const std::vector<std::string> small = {"--size", "270x480", "--seed", "3"};
    ASSERT_EQ(runScript("wait 0.5\nshot a.png\nwait 0.5\nshot later.png\n", small).exitCode, 0);
    ASSERT_EQ(runScript("wait 0.5\nshot b.png\n", small).exitCode, 0);
    const Picture a = load(folder_ / "a.png");
    const Picture b = load(folder_ / "b.png");
    const Picture later = load(folder_ / "later.png");
    ASSERT_FALSE(a.rgb.empty());
    EXPECT_EQ(a.rgb, b.rgb);     // the same script, the same picture
    EXPECT_NE(a.rgb, later.rgb); // the turning piece moved on
}

TEST_F(ScriptedRun, AnUnknownCommandFailsWithItsLine) {
    const auto result = runScript("wait 0.1\n\ntapp 1 2\n");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(result.output, HasSubstr("script.txt:3: unknown command 'tapp'"));
}

TEST_F(ScriptedRun, AMissingScriptFailsNamingTheFile) {
    const auto result = chainpaw({"--script", "missing.txt"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(result.output, HasSubstr("missing.txt: cannot read the script"));
}

TEST_F(ScriptedRun, ExpectScreenPassesOnTheCurrentScreenAndFailsOnAnother) {
    const auto passing = runScript("expect-screen logo\n");
    EXPECT_EQ(passing.exitCode, 0) << passing.output;

    const auto failing = runScript("wait 0.1\nexpect-screen menu\n");
    EXPECT_NE(failing.exitCode, 0);
    EXPECT_THAT(failing.output, HasSubstr("script.txt:2: expect-screen: the screen is 'logo', not 'menu'"));
}

TEST_F(ScriptedRun, TheBackKeyLeavesTheStartScreen) {
    EXPECT_EQ(runScript("tap 540 960\nback\n").exitCode, 0);

    const auto early = runScript("back\nwait 1\n");
    EXPECT_NE(early.exitCode, 0);
    EXPECT_THAT(early.output, HasSubstr("script.txt:2: the program quit before this command"));
}

TEST_F(ScriptedRun, ABadCommandLineExitsWithTwoAndTheUsage) {
    const auto result = chainpaw({"--size", "big"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.output, HasSubstr("option --size: 'big' is not a size"));
    EXPECT_THAT(result.output, HasSubstr("usage: chainpaw"));

    const auto help = chainpaw({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--script FILE"));
}

} // namespace
