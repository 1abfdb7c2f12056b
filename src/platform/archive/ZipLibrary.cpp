/*
 * Fills a table of libzip function pointers from the shared library at run time, so the program
 * does not need the library in order to start. `ZipLibrary::get` and `loadZipLibrary` both go
 * through `load`, which hands `loadInto` to `loadOnce`. They differ in how they treat failure: the
 * first throws with the reason, the second drops it.
 */
#include "platform/archive/ZipLibrary.h"

#include "platform/archive/ArchiveError.h"
#include "platform/archive/ZipReader.h"
#include "platform/runtime/LibraryFunction.h"

namespace platform {

namespace {

#ifdef __ANDROID__
constexpr const char* kZipFile = "libzip.so";
#else
// The version suffix asks for one particular binary interface of libzip; Android packages carry
// their libraries without such a suffix.
constexpr const char* kZipFile = "libzip.so.4";
#endif

bool loadInto(ZipLibrary& zip, std::string& failure) {
    return loadLibrary(kZipFile, failure, [&zip](void* library) {
        // The chain stops at the first function that cannot be bound, and the whole load then
        // counts as failed. A pointer added to `ZipLibrary` needs its own line here, or it stays
        // null even after a successful load.
        return bindFunction(library, zip.discard, "zip_discard") &&
               bindFunction(library, zip.close, "zip_close") &&
               bindFunction(library, zip.error_init, "zip_error_init") &&
               bindFunction(library, zip.error_fini, "zip_error_fini") &&
               bindFunction(library, zip.error_strerror, "zip_error_strerror") &&
               bindFunction(library, zip.strerror, "zip_strerror") &&
               bindFunction(library, zip.file_strerror, "zip_file_strerror") &&
               bindFunction(library, zip.source_buffer_create, "zip_source_buffer_create") &&
               bindFunction(library, zip.source_buffer, "zip_source_buffer") &&
               bindFunction(library, zip.source_free, "zip_source_free") &&
               bindFunction(library, zip.source_keep, "zip_source_keep") &&
               bindFunction(library, zip.source_open, "zip_source_open") &&
               bindFunction(library, zip.source_read, "zip_source_read") &&
               bindFunction(library, zip.source_close, "zip_source_close") &&
               bindFunction(library, zip.open_from_source, "zip_open_from_source") &&
               bindFunction(library, zip.get_num_entries, "zip_get_num_entries") &&
               bindFunction(library, zip.stat_init, "zip_stat_init") &&
               bindFunction(library, zip.stat_index, "zip_stat_index") &&
               bindFunction(library, zip.fopen_index, "zip_fopen_index") &&
               bindFunction(library, zip.fread, "zip_fread") &&
               bindFunction(library, zip.fclose, "zip_fclose") &&
               bindFunction(library, zip.file_add, "zip_file_add") &&
               bindFunction(library, zip.dir_add, "zip_dir_add") &&
               bindFunction(library, zip.file_set_mtime, "zip_file_set_mtime");
    });
}

const ZipLibrary* load(std::string& error) {
    return loadOnce(loadInto, error);
}

} // namespace

const ZipLibrary& ZipLibrary::get() {
    std::string error;
    const ZipLibrary* zip = load(error);
    // Callers get a reference and need no null check, since failure leaves through the exception.
    if (!zip) throw ArchiveError("libzip cannot be loaded: " + error);
    return *zip;
}

void loadZipLibrary() {
    std::string ignored; // the first read or write reports it
    load(ignored);
}

} // namespace platform
