/*
 * Collects named entries in memory and turns them into a zip archive on request. Adding only
 * checks the name and stores the entry; toBytes replays the list, in order, into a fresh in-memory
 * libzip archive, closes it and reads the result back. The entry list is left unchanged by this,
 * so more can be added and the archive built again. Writing to a file builds the same bytes first,
 * so a build that fails never reaches the file.
 */
#include "platform/archive/ZipWriter.h"

#include "platform/archive/ArchiveError.h"
#include "platform/runtime/AtomicFile.h"

#include "platform/archive/ZipLibrary.h"

#include <cstdio>

namespace platform {
namespace {

// A fixed modification time keeps archives built from the same entries byte-identical.
constexpr time_t fixedTime = 1609459200; // 2021-01-01

// The end-of-central-directory record alone: what an archive without entries is.
std::string emptyArchive() {
    // Four signature bytes plus 18 zeros make the 22-byte record: its counts, size, offset and
    // comment length are all zero. It is written by hand because libzip removes an archive that is
    // closed without entries.
    std::string bytes = "PK\x05\x06";
    bytes.append(18, '\0');
    return bytes;
}

[[noreturn]] void fail(const std::string& what) { throw ArchiveError("zip writer: " + what); }

// Wraps one libzip archive that writes into a growing memory buffer. The order is add entries,
// then finish once. The source has two references, one passed to the archive and one held here for
// reading the result.
class BufferArchive {
public:
    BufferArchive() {
        zip_error_t error;
        lib_.error_init(&error);
        source_ = lib_.source_buffer_create(nullptr, 0, 0, &error);
        if (!source_) fail(lib_.error_strerror(&error));
        lib_.source_keep(source_); // survives zip_close so the result can be read back
        archive_ = lib_.open_from_source(source_, ZIP_TRUNCATE, &error);
        // A throwing constructor never runs its destructor, so both references are dropped here:
        // the one from creation and the one from source_keep. The reason is copied first.
        if (!archive_) {
            std::string reason = lib_.error_strerror(&error);
            lib_.source_free(source_);
            lib_.source_free(source_);
            fail(reason);
        }
    }
    ~BufferArchive() {
        // Still set only when finish was not reached or failed; discarding drops the archive's own
        // reference, and the next line drops ours.
        if (archive_) lib_.discard(archive_);
        lib_.source_free(source_);
    }
    BufferArchive(const BufferArchive&) = delete;
    BufferArchive& operator=(const BufferArchive&) = delete;

    // libzip does not copy the bytes and reads them only at close, so the caller must keep them
    // alive and unchanged until finish returns.
    void addFile(const std::string& name, const std::string& bytes) {
        zip_source_t* data = lib_.source_buffer(archive_, bytes.data(), bytes.size(), 0);
        if (!data) fail("\"" + name + "\": " + lib_.strerror(archive_));
        zip_int64_t index = lib_.file_add(archive_, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the data source only after a successful add.
            lib_.source_free(data);
            fail("\"" + name + "\": " + lib_.strerror(archive_));
        }
        lib_.file_set_mtime(archive_, static_cast<zip_uint64_t>(index), fixedTime, 0);
    }

    void addFolder(const std::string& name) {
        zip_int64_t index = lib_.dir_add(archive_, name.c_str(), ZIP_FL_ENC_UTF_8);
        if (index < 0) fail("\"" + name + "\": " + lib_.strerror(archive_));
        lib_.file_set_mtime(archive_, static_cast<zip_uint64_t>(index), fixedTime, 0);
    }

    std::string finish() {
        if (lib_.close(archive_) != 0) fail(lib_.strerror(archive_));
        // A successful close has freed the handle, so clearing it stops the destructor from
        // discarding it again. After a failed close it stays set, and the destructor releases it.
        archive_ = nullptr;
        return readSource();
    }

private:
    // Works only after the archive is closed, since that is when the zip data is written to the
    // source.
    std::string readSource() {
        if (lib_.source_open(source_) != 0) fail("cannot read the built archive");
        std::string out;
        char buffer[16384];
        zip_int64_t n;
        while ((n = lib_.source_read(source_, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
        lib_.source_close(source_);
        // The loop ends on 0 for the end or on a negative count for an error, so the two are told
        // apart after the source is closed.
        if (n < 0) fail("cannot read the built archive");
        return out;
    }

    const ZipLibrary& lib_ = ZipLibrary::get();
    zip_source_t* source_ = nullptr;
    zip_t* archive_ = nullptr;
};

} // namespace

// Compares the final stored names, so a file "ui" and a folder "ui/" can coexist. Each call scans
// the whole list. Running it before the push leaves the writer unchanged when it throws.
void ZipWriter::checkNew(const std::string& name) const {
    if (name.empty() || name == "/") fail("an entry needs a name");
    for (const auto& entry : entries_)
        if (entry.name == name) fail("\"" + name + "\" is added twice");
}

void ZipWriter::add(std::string_view name, std::string bytes) {
    std::string key(name);
    checkNew(key);
    entries_.push_back(Entry{std::move(key), std::move(bytes), false});
}

void ZipWriter::addFolder(std::string_view name) {
    std::string key(name);
    if (!key.empty() && key.back() != '/') key += '/';
    checkNew(key);
    entries_.push_back(Entry{std::move(key), {}, true});
}

std::string ZipWriter::toBytes() const {
    if (entries_.empty()) return emptyArchive();
    BufferArchive archive;
    for (const auto& entry : entries_) {
        // libzip adds the slash itself, so "ui/" is passed as "ui" and stored as "ui/" again. The
        // subtraction cannot underflow, as checkNew refuses empty names.
        if (entry.isFolder) archive.addFolder(entry.name.substr(0, entry.name.size() - 1));
        else archive.addFile(entry.name, entry.bytes);
    }
    return archive.finish();
}

void ZipWriter::writeFile(const std::filesystem::path& path) const {
    // An empty string from the write means success; other text is the reason for the failure.
    const std::string error = writeFileAtomically(path, toBytes());
    if (!error.empty()) fail(path.string() + ": cannot write (" + error + ")");
}

} // namespace platform
