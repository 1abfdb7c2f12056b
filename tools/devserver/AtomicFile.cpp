/*
 * Replaces or removes a file with POSIX calls so that the change outlasts a crash. New bytes go to
 * a temporary name in the same folder and reach the disk before the rename makes them visible.
 * Both operations end by flushing the parent folder, because a directory entry is stored apart
 * from the file's contents. Any failure is thrown with the path concerned.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace devserver {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const char* what) {
    throw std::runtime_error(path.string() + ": " + what + " (" + std::strerror(errno) + ")");
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(folder, "cannot open folder");
    int result = ::fsync(fd);
    ::close(fd);
    if (result != 0) fail(folder, "cannot flush folder");
}

} // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail(temporary, "cannot create");
    std::size_t done = 0;
    // write() may take only part of the bytes: if 6 of 10 go out, done becomes 6 and the next call
    // offers the remaining 4.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            fail(temporary, "cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The flush must come before the rename, or a crash could leave the final name pointing at
    // contents that never reached the disk.
    if (::fsync(fd) != 0) {
        ::close(fd);
        fail(temporary, "cannot flush");
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) fail(path, "cannot rename into place");
    syncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

void removeFileDurably(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return;
        fail(path, "cannot remove");
    }
    syncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

} // namespace devserver
