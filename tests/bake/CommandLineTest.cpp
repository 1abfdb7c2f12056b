// The baker as the build runs it: a subcommand with options; errors name the faulty file and fail the step.
#include "TempDir.h"
#include "ZipDirectory.h"
#include "bake/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace {

// Exit code and combined output of one run. The status stays -1 when the process could not be
// started or did not exit normally.
struct BakeRun {
    int status = -1;
    std::string output;
};

// Runs the baker through the shell, which splits the arguments at spaces, so paths in them must
// contain none. Errors are redirected into the same pipe so that tests can search them. The
// function shares its name with the namespace, yet bake::Image still resolves, since a name before
// :: is looked up only among namespaces and types.
BakeRun bake(const std::string& arguments) {
    BakeRun run;
    std::string command = BAKE_EXECUTABLE;
    command.append(" ").append(arguments).append(" 2>&1");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // Longer lines arrive in pieces of up to 511 characters and are joined again. Reading to the
    // end before pclose keeps the child from blocking on a full pipe.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    // pclose returns a wait status, not the exit code, so it has to be unpacked before comparing
    // with values such as 2.
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The 30 by 20 view box sets the picture's size before scaling.
const char* kSquare =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 20\"><rect width=\"30\" height=\"20\" rx=\"6\" "
    "fill=\"#27AAFB\"/></svg>";

TEST(CommandLine, BadInputFailsWithAMessageNamingTheFile) {
    baketest::TempDir dir;
    const std::string badSvg = dir.write("broken.svg", "<svg><rect");
    // This is valid JSON whose "tracks" is a number, so the recipe's content has to be rejected,
    // not its syntax.
    const std::string badRecipe = dir.write("broken.json", "{\"tracks\": 5}");
    struct Case {
        std::string arguments;
        std::string mentions;
    };
    // Each case pairs a command line with the text its output must contain: the faulty path, the
    // option or the reason. The cases share one folder, and the last one needs it free of .png
    // files, so the failing runs before it must not leave any there.
    const Case cases[] = {
        {"atlas --name a --out " + dir.path() + " " + dir.file("absent.svg"), dir.file("absent.svg")},
        {"atlas --name a --out " + dir.path() + " " + badSvg, badSvg},
        {"atlas --name a --scale zero --out " + dir.path() + " " + badSvg, "--scale"},
        {"sound --recipe " + badRecipe + " --out " + dir.path(), badRecipe},
        {"sound --recipe " + dir.file("absent.json") + " --out " + dir.path(), dir.file("absent.json")},
        {"font --name F --ttf " + dir.file("absent.ttf") + " --size 30 --out " + dir.path(), dir.file("absent.ttf")},
        {"zip --out " + dir.file("x.zip") + " --root " + dir.file("absent"), dir.file("absent")},
        {"sheet --out " + dir.file("s.png") + " --font x.ttf " + dir.file("absent.xml"), dir.file("absent.xml")},
        {"particles --atlas " + dir.file("absent.xml") + " --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --out " +
             dir.file("p.png") + " " + badSvg,
         dir.file("absent.xml")},
        {"atlas --name", "--name"},
        {"sheet --out " + dir.file("s.png") + " --cell 100 " + dir.path(), "--cell '100'"},
        {"sheet --out " + dir.file("s.png") + " --columns 0 " + dir.path(), "--columns"},
        {"sheet --out " + dir.file("s.png") + " " + dir.path(), "no .png pictures"},
    };
    for (const Case& c : cases) {
        BakeRun run = bake(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // An unknown subcommand is held to exit code 2 and the usage text, while the cases above
    // accept any non-zero code.
    BakeRun unknown = bake("paint --everything");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("usage"), std::string::npos);
}

TEST(CommandLine, AtlasAndSheetFromSvgFiles) {
    baketest::TempDir dir;
    const std::string a = dir.write("chip_a.svg", kSquare);
    const std::string b = dir.write("chip_b.svg", kSquare);
    BakeRun atlas = bake("atlas --name test --scale 2 --out " + dir.file("out") + " " + a + " " + b);
    // Stops here on failure, because the steps below read the files this run writes.
    ASSERT_EQ(atlas.status, 0) << atlas.output;
    const std::string xml = baketest::readText(dir.file("out/test.xml"));
    EXPECT_NE(xml.find("imagePath=\"test.png\""), std::string::npos);
    EXPECT_NE(xml.find("name=\"chip_a\""), std::string::npos);
    // Scale 2 turns the 30 by 20 view box into a 60 by 40 region.
    EXPECT_NE(xml.find("width=\"60\" height=\"40\""), std::string::npos) << xml;

    BakeRun sheet = bake("sheet --out " + dir.file("sheet.png") +
                     " --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf " + dir.file("out/test.xml"));
    ASSERT_EQ(sheet.status, 0) << sheet.output;
    // Only the file's size is checked, as a rough sign that something was drawn.
    EXPECT_GT(std::filesystem::file_size(dir.file("sheet.png")), 1000u);
}

TEST(CommandLine, SheetOfFoldersHasASectionEachInRowsOfTheGivenColumnsAndCells) {
    baketest::TempDir dir;
    std::filesystem::create_directories(dir.file("en"));
    std::filesystem::create_directories(dir.file("ru"));
    // At 300 by 600 the screen has the same proportions as the 100 by 200 cell, so shrinking it to
    // a third fills the cell exactly.
    bake::Image screen(300, 600);
    screen.fill(0xFC2D2B);
    for (const char* name : {"en/01-map.png", "en/02-level.png", "en/03-won.png", "ru/01-map.png"})
        bake::writePng(screen, dir.file(name));
    BakeRun sheet = bake("sheet --out " + dir.file("sheet.png") + " --columns 2 --cell 100x200 " + dir.file("en") +
                         " " + dir.file("ru"));
    ASSERT_EQ(sheet.status, 0) << sheet.output;
    const bake::Image out = bake::readPng(dir.file("sheet.png"));
    // Two columns of cells 140 wide; "en" takes a title and two rows, "ru" a title and one row of 240.
    EXPECT_EQ(out.width, 2 * 140);
    // Each section has a title 50 high and rows of 240: 530 for "en" and 290 for "ru", 820 in all.
    EXPECT_EQ(out.height, 50 + 2 * 240 + 50 + 240);
    // The third picture of "en" opens its second row, shrunk to fit 100 x 200 and centred in its cell.
    const std::uint8_t* red = out.pixel(70, 50 + 240 + 4 + 100);
    // The fill colour has red 252 and green 45, so both limits leave room for rounding in the
    // shrinking.
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 100);
    // Same height, one cell of 140 to the right: three pictures in two columns leave this place to
    // the dark background.
    const std::uint8_t* besideIt = out.pixel(140 + 70, 50 + 240 + 4 + 100);
    EXPECT_LT(besideIt[0], 100) << "the second cell of the second row is empty";
}

TEST(CommandLine, ZipStoresFilesByTheirPathUnderTheRoot) {
    baketest::TempDir dir;
    std::filesystem::create_directories(dir.file("root/parts"));
    dir.write("root/animation.json", "{}");
    dir.write("root/parts/tail.png", "png");
    BakeRun run = bake("zip --out " + dir.file("b.zip") + " --root " + dir.file("root"));
    ASSERT_EQ(run.status, 0) << run.output;
    auto entries = baketest::zipEntries(baketest::readText(dir.file("b.zip")));
    ASSERT_EQ(entries.size(), 2u);
    // Entries are compared by position, so their order in the archive matters as well as their
    // paths, which are relative to the root and use forward slashes.
    EXPECT_EQ(entries[0].name, "animation.json");
    EXPECT_EQ(entries[1].name, "parts/tail.png");
}

}  // namespace
