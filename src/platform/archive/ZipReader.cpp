/*
 * Opens a zip archive from bytes or a file and hands out its entry list and uncompressed contents
 * through libzip. A factory fills a heap-allocated Impl, whose open step hands the bytes to libzip
 * and then copies out the entry list; only after that does a ZipReader exist, so a failed open
 * leaves no half-made reader. Lookups by name scan that list and use the position found as
 * libzip's entry index. Failures end as ArchiveError prefixed with the archive's label.
 */
#include "platform/archive/ZipReader.h"

#include "platform/archive/ArchiveError.h"

#include "platform/archive/ZipLibrary.h"

#include <fstream>
#include <sstream>

namespace platform {

// Owns both the bytes and the libzip handle that points into them. The destructor body runs before
// the members are destroyed, so the handle is discarded while the bytes still exist. Since Impl
// stays at one heap address, moving a ZipReader does not disturb those pointers.
struct ZipReader::Impl {
    const ZipLibrary& zip = ZipLibrary::get();
    std::string label;
    std::string bytes; // libzip reads straight from here, so it lives as long as the archive
    zip_t* archive = nullptr;
    std::vector<ZipEntry> entries;

    ~Impl() {
        if (archive) zip.discard(archive);
    }

    [[noreturn]] void fail(const std::string& what) const { throw ArchiveError(label + ": " + what); }

    // Runs once, after label and bytes are set, because libzip keeps the data pointer and the
    // messages use the label. If it throws, the Impl's destructor still cleans up whatever was
    // opened.
    void open() {
        // libzip takes zero bytes for an archive without entries; a zip has at least its end record.
        if (bytes.empty()) fail("empty, not a zip archive");
        zip_error_t error;
        zip.error_init(&error);
        // The 0 tells libzip not to free the buffer, which belongs to the string.
        zip_source_t* source = zip.source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (!source) failWith(error, "cannot wrap the bytes");
        // Consistency checks catch truncated and tampered central directories at open.
        archive = zip.open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!archive) {
            // libzip takes over the source only when opening succeeds, so here it is still ours to
            // free.
            zip.source_free(source);
            failWith(error, "not a readable zip archive");
        }
        listEntries();
    }

    [[noreturn]] void failWith(zip_error_t& error, const std::string& what) const {
        // The text belongs to the error object, so it is copied before that object is released.
        std::string reason = zip.error_strerror(&error);
        zip.error_fini(&error);
        fail(what + " (" + reason + ")");
    }

    // One unreadable entry fails the whole archive instead of being skipped. That keeps position i
    // in the list equal to libzip's index i, which readIndex depends on.
    void listEntries() {
        zip_int64_t count = zip.get_num_entries(archive, 0);
        if (count < 0) fail("cannot count entries");
        entries.reserve(static_cast<std::size_t>(count));
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip.stat_init(&stat);
            if (zip.stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
                fail("entry " + std::to_string(i) + " is unreadable (" + zip.strerror(archive) + ")");
            }
            std::string name = stat.name;
            bool folder = !name.empty() && name.back() == '/';
            // An undeclared size becomes 0, so reading such an entry fails the length check in
            // readIndex if it holds data.
            std::uint64_t size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
            entries.push_back(ZipEntry{std::move(name), size, folder});
        }
    }

    std::string readIndex(std::size_t index) const {
        const ZipEntry& entry = entries[index];
        zip_file_t* file = zip.fopen_index(archive, index, 0);
        if (!file) fail("cannot open entry \"" + entry.name + "\" (" + zip.strerror(archive) + ")");
        std::string out;
        // The declared size is outside input: grow as data really arrives instead of trusting it.
        out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, 1u << 20)));
        char buffer[16384];
        while (true) {
            // Reading goes on until 0 because libzip compares the checksum when it reaches the end
            // of the data, and reports a mismatch as a negative count.
            zip_int64_t n = zip.fread(file, buffer, sizeof buffer);
            if (n < 0) {
                std::string reason = zip.file_strerror(file);
                zip.fclose(file);
                fail("entry \"" + entry.name + "\" is corrupt (" + reason + ")");
            }
            if (n == 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        zip.fclose(file);
        if (out.size() != entry.size) fail("entry \"" + entry.name + "\" is shorter or longer than declared");
        return out;
    }
};

ZipReader::ZipReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defined here because unique_ptr needs the complete Impl to
// delete it. A moved-from reader holds null and can only be destroyed or assigned to.
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

ZipReader ZipReader::fromBytes(std::string bytes, std::string label) {
    auto impl = std::make_unique<Impl>();
    impl->label = std::move(label);
    impl->bytes = std::move(bytes);
    impl->open();
    return ZipReader(std::move(impl));
}

ZipReader ZipReader::fromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArchiveError(path.string() + ": cannot open the file");
    std::ostringstream content;
    // For an empty file nothing is inserted, the text stays empty and open rejects it.
    content << in.rdbuf();
    if (in.bad()) throw ArchiveError(path.string() + ": cannot read the file");
    return fromBytes(std::move(content).str(), path.string());
}

const std::vector<ZipEntry>& ZipReader::entries() const { return impl_->entries; }

// Names match byte for byte, so a folder stored as "ui/" is not found as "ui".
bool ZipReader::contains(std::string_view name) const {
    for (const auto& entry : impl_->entries)
        if (entry.name == name) return true;
    return false;
}

// When entries share a name the first one is read; later ones can be reached by index.
std::string ZipReader::read(std::string_view name) const {
    for (std::size_t i = 0; i < impl_->entries.size(); ++i)
        if (impl_->entries[i].name == name) return impl_->readIndex(i);
    impl_->fail("no entry \"" + std::string(name) + "\"");
}

std::string ZipReader::read(std::size_t index) const {
    if (index >= impl_->entries.size()) {
        impl_->fail("no entry at index " + std::to_string(index) + " of " + std::to_string(impl_->entries.size()));
    }
    return impl_->readIndex(index);
}

} // namespace platform
