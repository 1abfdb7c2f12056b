/*
 * Replaces files by way of a temporary neighbour and a rename, flushes batches of files to disk,
 * and removes files, using system calls directly. Failures come back as text naming the step and
 * the system's reason. temporaryBeside and isTemporaryName share one name format, so a change to
 * either needs the same change in the other. Folder syncs come last, and their failures are not
 * reported.
 */
#include "platform/runtime/AtomicFile.h"

#include <atomic>
#include <vector>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Reads errno, so call it before close, unlink or another call can overwrite the value.
std::string lastError(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// A name no other writer uses: the process id and a counter. isTemporaryName knows the form.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    // Atomic, so threads writing the same target at once get separate temporary files.
    static std::atomic<unsigned long> counter{0};
    const std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1));
    // Kept in the target's own folder because rename cannot move a file across file systems.
    return target.parent_path() / name;
}

std::string writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if the first call takes 6 of 10, the next starts
        // at offset 6 with the remaining 4.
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

bool isTemporaryName(std::string_view name) {
    // ".<target>.tmp-<pid>-<counter>"
    if (name.size() < 2 || name[0] != '.') return false;
    // Searches from the end, because the target's own name may contain the mark. For
    // ".save.tmp-812-4" mark is 5, tail is "812-4" and dash is 3; a tail such as "812-4-1" fails
    // on its second dash.
    const auto mark = name.rfind(".tmp-");
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + 5);
    const auto dash = tail.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (i != dash && (tail[i] < '0' || tail[i] > '9')) return false;
    }
    return true;
}

std::string writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, Durability durability) {
    const bool synced = durability == Durability::Synced;
    const std::filesystem::path temp = temporaryBeside(target);
    // The user's own data: readable by the user alone, whatever the umask.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return lastError("create temporary file");
    ::fchmod(fd, 0600);
    std::string error = writeAll(fd, bytes);
    // The data must reach the disk before the rename does, or a power loss could leave the
    // target's name on an incomplete file.
    if (error.empty() && synced && ::fsync(fd) != 0) error = lastError("fsync");
    // Runs after a failed write too, so the descriptor is released, while the earlier error stays
    // the reported cause.
    if (::close(fd) != 0 && error.empty()) error = lastError("close");
    if (error.empty() && ::rename(temp.c_str(), target.c_str()) != 0) error = lastError("rename");
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    if (synced) syncFolder(target.parent_path());
    return {};
}

std::string syncTree(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> folders{folder};
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) folders.push_back(it->path());
        else if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) return "list " + folder.string() + ": " + ec.message();
    // Starting every file's write-back first lets one journal commit cover them all.
    for (const auto& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return lastError("open for sync");
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ::close(fd);
    }
    // fsync acts on the file, not on one descriptor's writes, so a freshly opened read-only
    // descriptor will do. The first failure ends the call before the folders are synced.
    for (const auto& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return lastError("open for sync");
        std::string error = ::fsync(fd) != 0 ? lastError("fsync") : std::string();
        ::close(fd);
        if (!error.empty()) return error;
    }
    for (const auto& each : folders) syncFolder(each);
    return {};
}

std::string removeFileDurably(const std::filesystem::path& target) {
    if (::unlink(target.c_str()) != 0) {
        if (errno == ENOENT) return {};
        return lastError("remove");
    }
    syncFolder(target.parent_path());
    return {};
}

} // namespace platform
