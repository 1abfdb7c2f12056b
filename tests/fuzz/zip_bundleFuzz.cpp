// A zip bundle from the storage bucket, damaged or hostile: opening it gives an archive or an
// error, every listed entry reads or fails cleanly, and the safe-name rule gives a verdict for
// every entry name.
#include "platform/archive/ArchiveError.h"
#include "platform/archive/SafePath.h"
#include "platform/archive/ZipReader.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::ZipReader zip =
            platform::ZipReader::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
        for (std::size_t i = 0; i < zip.entries().size(); ++i) {
            platform::isSafeRelativePath(zip.entries()[i].name);
            try {
                zip.read(i);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
