#include "platform/assets/PictureDecoder.h"

#include <exception>
#include <string_view>

#include "platform/display/FontMetrics.h"

namespace platform {

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

namespace {

DecodedPicture decodePicture(StorageResult<std::vector<std::uint8_t>> bytes, DecodedPixels after) {
    if (!bytes) return {nullptr, bytes.error()};
    try {
        return {Texture::fromPixels(TexturePixels::decode(std::move(*bytes), after)), {}};
    } catch (const std::exception& error) {
        return {nullptr, error.what()};
    }
}

std::vector<std::string> pageFilesOf(const std::vector<std::uint8_t>& descriptor) {
    try {
        return FontMetrics::parse(std::string_view(reinterpret_cast<const char*>(descriptor.data()), descriptor.size()))
            .pages();
    } catch (const std::exception&) {
        return {}; // the main thread reports the bad descriptor when it loads it
    }
}

} // namespace

template <typename Result, typename Work>
std::future<Result> PictureDecoder::submit(Work work) {
    auto job = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    auto result = job->get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back([job] { (*job)(); });
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return result;
}

std::future<DecodedPicture> PictureDecoder::decode(AssetSource source, DecodedPixels after) {
    return submit<DecodedPicture>([source = std::move(source), after]() mutable {
        return decodePicture(source.take(), after);
    });
}

std::future<DecodedFont> PictureDecoder::decodeFont(AssetSource source, DecodedPixels after) {
    return submit<DecodedFont>([source = std::move(source), after]() mutable {
        DecodedFont font;
        auto bytes = source.take();
        if (!bytes) {
            font.error = bytes.error();
            return font;
        }
        font.descriptor = std::move(*bytes);
        if (!source.isFile()) return font;
        for (const std::string& file : pageFilesOf(font.descriptor))
            if (!file.empty()) font.pages.emplace_back(file, decodePicture(source.readBeside(file), after));
        return font;
    });
}

void PictureDecoder::cancelPending() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

void PictureDecoder::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

} // namespace platform
