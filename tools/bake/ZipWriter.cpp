#include "bake/ZipWriter.h"

#include "bake/BakeError.h"

#include <zip.h>

#include <cstring>
#include <filesystem>
#include <list>

namespace bake {

struct ZipWriter::Impl {
    zip_t* archive = nullptr;
    std::string path;
    std::list<std::string> buffers;  // libzip reads added bytes only at close
};

ZipWriter::ZipWriter(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent);
    int error = 0;
    impl_->archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!impl_->archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw BakeError(path + ": cannot create the zip file (" + why + ")");
    }
}

ZipWriter::~ZipWriter() {
    if (impl_->archive) zip_discard(impl_->archive);
}

void ZipWriter::addFile(const std::string& entryName, const std::string& sourcePath) {
    // libzip opens the source only when the archive closes; check now to name the file in the error.
    if (!std::filesystem::is_regular_file(sourcePath)) throw BakeError(sourcePath + ": no such file to zip");
    zip_source_t* source = zip_source_file(impl_->archive, sourcePath.c_str(), 0, -1);
    if (!source || zip_file_add(impl_->archive, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (source) zip_source_free(source);
        throw BakeError(sourcePath + ": cannot add to " + impl_->path + " (" + zip_strerror(impl_->archive) + ")");
    }
}

void ZipWriter::addBytes(const std::string& entryName, const std::string& bytes) {
    const std::string& kept = impl_->buffers.emplace_back(bytes);
    zip_source_t* source = zip_source_buffer(impl_->archive, kept.data(), kept.size(), 0);
    if (!source || zip_file_add(impl_->archive, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (source) zip_source_free(source);
        throw BakeError(impl_->path + ": cannot add " + entryName + " (" + zip_strerror(impl_->archive) + ")");
    }
}

void ZipWriter::close() {
    if (zip_close(impl_->archive) < 0)
        throw BakeError(impl_->path + ": cannot write the zip file (" + zip_strerror(impl_->archive) + ")");
    impl_->archive = nullptr;
}

}  // namespace bake
