#pragma once

// Reads and decodes pictures on a worker thread of its own, in the order they were asked for, so
// the main loop only takes the decoded pixels and hands them to a renderer. The worker touches
// nothing but each job's own source and result: no catalog, log or game state.
//
// The thread starts with the first picture asked for. cancelPending() drops what has not
// started; destroying the decoder does that and waits for the picture being decoded.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/assets/AssetSource.h"
#include "platform/display/Texture.h"

namespace platform {

// A decoded picture, or the reason it could not be read or decoded.
struct DecodedPicture {
    std::shared_ptr<Texture> texture;
    std::string error;
};

class PictureDecoder {
public:
    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the picture behind those asked for before; the future is ready once it is decoded.
    std::future<DecodedPicture> decode(AssetSource source, DecodedPixels after);
    // Drops every picture not yet started; their futures report a broken promise.
    void cancelPending();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<DecodedPicture()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace platform
