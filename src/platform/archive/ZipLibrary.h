#pragma once

// libzip, loaded at the first zip read or write instead of with the program: loading and linking
// it (and OpenSSL's libcrypto, which it brings) cost every start a few milliseconds before main()
// runs, all of it before the first frame, which opens no archive.

#include <zip.h>

#include <string>

namespace platform {

struct ZipLibrary {
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_close) close = nullptr;
    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_error_strerror) error_strerror = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
    decltype(&::zip_file_strerror) file_strerror = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_source_buffer) source_buffer = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_source_keep) source_keep = nullptr;
    decltype(&::zip_source_open) source_open = nullptr;
    decltype(&::zip_source_read) source_read = nullptr;
    decltype(&::zip_source_close) source_close = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_get_num_entries) get_num_entries = nullptr;
    decltype(&::zip_stat_init) stat_init = nullptr;
    decltype(&::zip_stat_index) stat_index = nullptr;
    decltype(&::zip_fopen_index) fopen_index = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_file_add) file_add = nullptr;
    decltype(&::zip_dir_add) dir_add = nullptr;
    decltype(&::zip_file_set_mtime) file_set_mtime = nullptr;

    // The library, loaded at the first call (from any thread) and kept for the rest of the
    // program; throws ArchiveError when it cannot be loaded.
    static const ZipLibrary& get();
};

} // namespace platform
