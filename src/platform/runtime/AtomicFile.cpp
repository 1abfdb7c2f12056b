#include "platform/runtime/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

std::string lastError(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// A name no other writer uses: the process id and a counter.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned long> counter{0};
    const std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1));
    return target.parent_path() / name;
}

std::string writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError("write");
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// Makes the rename itself durable. Some file systems refuse to sync a folder;
// the data is already safe then, so that is no failure.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path temp = temporaryBeside(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return lastError("create temporary file");
    std::string error = writeAll(fd, bytes);
    if (error.empty() && ::fsync(fd) != 0) error = lastError("fsync");
    if (::close(fd) != 0 && error.empty()) error = lastError("close");
    if (error.empty() && ::rename(temp.c_str(), target.c_str()) != 0) error = lastError("rename");
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    syncFolder(target.parent_path());
    return {};
}

} // namespace platform
