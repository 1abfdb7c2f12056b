#include "platform/assets/PictureDecoder.h"

#include <exception>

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

std::future<DecodedPicture> PictureDecoder::decode(AssetSource source, DecodedPixels after) {
    std::packaged_task<DecodedPicture()> job([source = std::move(source), after]() mutable -> DecodedPicture {
        auto bytes = source.take();
        if (!bytes) return {nullptr, bytes.error()};
        try {
            return {Texture::fromPixels(TexturePixels::decode(std::move(*bytes), after)), {}};
        } catch (const std::exception& error) {
            return {nullptr, error.what()};
        }
    });
    auto result = job.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return result;
}

void PictureDecoder::cancelPending() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

void PictureDecoder::run() {
    for (;;) {
        std::packaged_task<DecodedPicture()> job;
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
