/*
 * Checks the order in which places for the assets folder are tried, by creating the candidates one
 * at a time in a scratch folder and asking again after each.
 */
#include <gtest/gtest.h>

#include "ShellFixtures.h"
#include "platform/runtime/PackageFolder.h"

using platform::findPackageFolder;

namespace {

TEST(PackageFolder, TheOptionWinsThenBesideTheBinaryThenTheBuildTree) {
    ScratchFolder scratch;
    const auto binary = scratch.path() / "build" / "src" / "app";
    std::filesystem::create_directories(binary);

    // Nothing there yet: beside the binary, where an installed program keeps it.
    EXPECT_EQ(findPackageFolder("", binary), binary / "assets");

    // Found two levels above the binary's folder: build/src/app leads to build/assets.
    std::filesystem::create_directories(scratch.path() / "build" / "assets");
    EXPECT_EQ(findPackageFolder("", binary), scratch.path() / "build" / "assets");

    std::filesystem::create_directories(binary / "assets");
    EXPECT_EQ(findPackageFolder("", binary), binary / "assets");

    // Both candidates exist by now, and the option still wins.
    EXPECT_EQ(findPackageFolder("/opt/pkg", binary), std::filesystem::path("/opt/pkg"));
}

} // namespace
