#pragma once

// Where the package files (the baked assets) are: the --assets folder when given; else
// "assets" beside the binary (an installed program); else "../../assets" from the binary (the
// build tree, where the binary sits in src/app/ and the bake writes to assets/).

#include <filesystem>
#include <string>

namespace platform {

// When neither candidate exists, the first one is returned: the program then runs without
// package files and says so where it looks for them.
std::filesystem::path findPackageFolder(const std::string& option, const std::filesystem::path& binaryFolder);

// The folder of the running binary.
std::filesystem::path binaryFolder();

} // namespace platform
