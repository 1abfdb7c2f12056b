// bake zip --out FILE.zip --root DIR: every file under DIR, stored by its path relative to DIR.
#include "bake/BakeError.h"
#include "bake/Commands.h"
#include "bake/ZipWriter.h"

#include <algorithm>
#include <filesystem>

namespace bake {

void runZip(const Args& args) {
    const std::string out = args.required("out");
    const std::filesystem::path root = args.required("root");
    if (!std::filesystem::is_directory(root)) throw BakeError(root.string() + ": no such folder");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    ZipWriter zip(out);
    for (const std::string& name : files) zip.addFile(name, (root / name).string());
    zip.close();
}

}  // namespace bake
