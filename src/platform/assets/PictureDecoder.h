#pragma once

// Reads and decodes pictures, and the page pictures of font descriptors, on a worker thread of
// its own, in the order they were asked for, so the main loop only takes the decoded pixels and
// hands them to a renderer. The worker touches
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
#include <utility>
#include <vector>

#include "platform/assets/AssetSource.h"
#include "platform/display/Texture.h"

namespace platform {

// A decoded picture, or the reason it could not be read or decoded.
struct DecodedPicture {
    std::shared_ptr<Texture> texture;
    std::string error;
};

// A font descriptor's bytes and its pages as decoded beside it, by the file names the descriptor
// gives; no pages for a descriptor that does not parse or that came as bytes (no folder).
struct DecodedFont {
    std::vector<std::uint8_t> descriptor;
    std::vector<std::pair<std::string, DecodedPicture>> pages;
    std::string error; // the descriptor could not be read
};

class PictureDecoder {
public:
    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the picture behind those asked for before; the future is ready once it is decoded.
    std::future<DecodedPicture> decode(AssetSource source, DecodedPixels after);
    // Queues a font descriptor; its pages are read from the descriptor's folder and decoded.
    std::future<DecodedFont> decodeFont(AssetSource source, DecodedPixels after);
    // Drops every job not yet started; their futures report a broken promise.
    void cancelPending();

private:
    template <typename Result, typename Work>
    std::future<Result> submit(Work work);
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace platform
